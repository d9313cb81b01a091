#include "NumeroCaixa.h"

#include "DatabaseRegistry.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"

namespace {
const QString kTabelaLinha = QStringLiteral("ORBIS_PCP.LINHA_PRODUCAO");

// A line whose factory code cannot be read still numbers its boxes when its company does not
// print the code, so that failure only leaves the code empty.
QString LerCodigoFabrica(double idLinhaProducao, QString* codigoFabricaLido)
{
    try {
        const QString codigo = RetornaValorCampo(kTabelaLinha, QStringLiteral("CODIGO_FABRICA"),
                                                 QStringLiteral("ID_LINHA_PRODUCAO"), {}, TVariant(idLinhaProducao))
                                   .toString();
        if (codigoFabricaLido)
            *codigoFabricaLido = codigo;
        return codigo;
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

QString FormatarNumeroCaixa(double numero, const QString& formato, bool imprimeEmpresa, const QString& codigoFabrica)
{
    const QString numeroCaixa =
        formatFloat(formato.trimmed().isEmpty() ? QStringLiteral("00000000") : formato, numero);
    if (!imprimeEmpresa)
        return numeroCaixa;
    double fabrica = 0;
    if (!tryStrToFloat(codigoFabrica, fabrica))
        return {};
    return numeroCaixa + formatFloat(QStringLiteral("000"), fabrica);
}

QString ObterNumeroCaixa(double idLinhaProducao, QString* codigoFabricaLido)
{
    try {
        const QString codigoFabrica = LerCodigoFabrica(idLinhaProducao, codigoFabricaLido);
        const TVariant empresa = RetornaValorCampo(kTabelaLinha, QStringLiteral("CODIGO_EMPRESA"),
                                                   QStringLiteral("ID_LINHA_PRODUCAO"), {}, TVariant(idLinhaProducao));
        TQuery parametro(kDataBase);
        parametro.SQL() << QStringLiteral("SELECT FORMATO_NUMERO_CAIXA, IMPRIME_EMPRESA FROM ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA")
                        << QStringLiteral(" WHERE CODIGO_EMPRESA = :codigo_empresa");
        if (empresa.isNull())
            parametro.ParamByName(QStringLiteral("codigo_empresa")).Clear();
        else
            parametro.ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(empresa.toDouble());
        parametro.Open();
        const bool temParametro = !parametro.IsEmpty();
        const QString formato =
            temParametro ? parametro.FieldByName(QStringLiteral("FORMATO_NUMERO_CAIXA")).AsString() : QString();
        const bool imprimeEmpresa =
            temParametro && parametro.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsFloat() == 1;

        const double numero = ProximoSequencial(QStringLiteral("ORBIS_PCP.SQ_NUMERO_CAIXA"));
        return FormatarNumeroCaixa(numero, formato, imprimeEmpresa, codigoFabrica);
    } catch (...) {
        return {};
    }
}
