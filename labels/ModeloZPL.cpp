#include "ModeloZPL.h"

#include "TextoHexadecimal.h"

namespace {

void substituir(QString& texto, const QString& marcador, const QString& valor)
{
    if (texto.contains(marcador, Qt::CaseSensitive))
        texto.replace(marcador, valor, Qt::CaseInsensitive);
}

} // namespace

QString PreencherModeloZPL(QString modelo, const std::vector<ColunaEtiqueta>& colunas)
{
    for (const ColunaEtiqueta& coluna : colunas) {
        substituir(modelo, QStringLiteral("<<") + coluna.nome + QStringLiteral(">>"), coluna.valor);
        const QString unicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (modelo.contains(unicode, Qt::CaseSensitive))
            modelo.replace(unicode, HexParaTexto(coluna.valor.toLatin1()), Qt::CaseInsensitive);
    }
    return modelo;
}
