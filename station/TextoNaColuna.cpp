/*
 * Cuts by whole characters, adding up their UTF-8 sizes until the next would leave no room for the
 * mark.
 */
#include "TextoNaColuna.h"

#include <QStringView>

QString TextoNaColuna(const QString& texto, qsizetype bytes)
{
    if (texto.toUtf8().size() <= bytes)
        return texto;
    // The mark takes 3 bytes: of 10, 7 are left, so "produções" (11 bytes) becomes "produç…",
    // exactly 10.
    const qsizetype livres = bytes - kMarcaTextoCortado.toUtf8().size();
    qsizetype usados = 0;
    qsizetype fim = 0;
    while (fim < texto.size()) {
        // A character beyond 16 bits is a pair of code units, kept or cut together.
        const qsizetype unidades = texto.at(fim).isHighSurrogate() && fim + 1 < texto.size()
                && texto.at(fim + 1).isLowSurrogate()
            ? 2
            : 1;
        const qsizetype tamanho = QStringView(texto).mid(fim, unidades).toUtf8().size();
        if (usados + tamanho > livres)
            break;
        usados += tamanho;
        fim += unidades;
    }
    return texto.left(fim) + kMarcaTextoCortado;
}
