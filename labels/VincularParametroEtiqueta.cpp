#include "VincularParametroEtiqueta.h"

#include "EConvertError.h"
#include "EImpressora.h"
#include "TParam.h"

QString ValorParametroComoTexto(const TVariant& valor)
{
    try {
        return valor.toString();
    } catch (const EConvertError&) {
        return QString();
    }
}

void VincularParametroEtiqueta(TParam& param, const TParametrosEtiqueta& entrada)
{
    const TVariant& valor = entrada.valor;
    try {
        if (valor.isEmpty() || valor.isNull()) {
            param.Clear();
            return;
        }
        switch (entrada.tipoDados) {
        case TFieldType::ftString:
            param.setAsString(valor.toString());
            return;
        case TFieldType::ftInteger:
            param.setAsInteger(valor.toInt());
            return;
        case TFieldType::ftFloat:
            param.setAsFloat(valor.toDouble());
            return;
        case TFieldType::ftDateTime:
            param.setAsDateTime(valor.toDateTime());
            return;
        }
        throw EConvertError(QStringLiteral("tipo de dados desconhecido"));
    } catch (const EConvertError&) {
        throw EImpressora(QStringLiteral("Atenção Problemas no parâmetro ") + param.Name() +
                          QStringLiteral(" com valor ") + ValorParametroComoTexto(valor) +
                          QStringLiteral(" e tipo de dados ") + QString::number(int(entrada.tipoDados)));
    }
}
