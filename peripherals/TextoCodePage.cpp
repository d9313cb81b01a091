/*
 * Each call builds its own Windows-1252 converter, so no conversion state passes from one text to
 * the next.
 */
#include "TextoCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ParaCodePage(const QString& texto)
{
    QStringEncoder codificador("Windows-1252");
    return codificador.encode(texto);
}

QString DeCodePage(const QByteArray& bytes)
{
    QStringDecoder decodificador("Windows-1252");
    return decodificador.decode(bytes);
}
