#include "OrdenacaoPorTitulo.h"

#include <algorithm>

namespace {

// Characters `de` to `ate` (1-based, both included) of the text; empty when the range is.
QString Trecho(const QString& texto, qsizetype de, qsizetype ate)
{
    return ate < de ? QString() : texto.mid(de - 1, ate - de + 1);
}

} // namespace

QString OrdenacaoPorTitulo(const QString& texto, const QString& colunaCitada)
{
    const QString minusculo = texto.toLower();
    const qsizetype tamanho = texto.size();
    // 1-based, 0 when absent.
    const qsizetype where = minusculo.indexOf(QLatin1String("where")) + 1;
    const qsizetype orderBy = minusculo.indexOf(QLatin1String("order by")) + 1;

    // The text's last character is the final line break, left out of the condition and ordering.
    QString base = texto;
    QString condicao;
    QString ordenacao;
    if (where > 0 && orderBy > 0) {
        condicao = Trecho(texto, where + 6, orderBy - 1);
        ordenacao = Trecho(texto, orderBy + 9, tamanho - 1);
        base = Trecho(texto, 1, std::min(where, orderBy) - 1);
    } else if (where > 0) {
        condicao = Trecho(texto, where + 6, tamanho - 1);
        base = Trecho(texto, 1, where - 1);
    } else if (orderBy > 0) {
        ordenacao = Trecho(texto, orderBy + 9, tamanho - 1);
        base = Trecho(texto, 1, orderBy - 1);
    }

    QString novo = base;
    if (!condicao.isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    const QString ascendente = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direcao = texto.contains(QStringLiteral(" order by ") + colunaCitada + ascendente)
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : ascendente;
    if (ordenacao != colunaCitada)
        novo += QStringLiteral(" order by ") + colunaCitada + direcao;
    return novo;
}
