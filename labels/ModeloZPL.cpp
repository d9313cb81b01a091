#include "ModeloZPL.h"

#include "TextoHexadecimal.h"

namespace {

// False when the result would be too large; then the text is left as it was.
template<typename Valor>
bool substituir(QString& texto, const QString& marcador, Valor valor)
{
    if (!texto.contains(marcador, Qt::CaseSensitive))
        return true;
    const QString novo = valor();
    const qsizetype ocorrencias = texto.count(marcador, Qt::CaseInsensitive);
    if (texto.size() + ocorrencias * (novo.size() - marcador.size()) > kTamanhoMaximoEtiqueta)
        return false;
    texto.replace(marcador, novo, Qt::CaseInsensitive);
    return true;
}

} // namespace

std::optional<QString> PreencherModeloZPL(QString modelo, const std::vector<ColunaEtiqueta>& colunas)
{
    for (const ColunaEtiqueta& coluna : colunas) {
        const bool cabe =
            substituir(modelo, QStringLiteral("<<") + coluna.nome + QStringLiteral(">>"),
                       [&] { return coluna.valor; }) &&
            substituir(modelo, QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>"),
                       [&] { return HexParaTexto(coluna.valor.toLatin1()); });
        if (!cabe)
            return std::nullopt;
    }
    return modelo;
}
