#include "CodificacaoTextoCanal.h"

#include <QList>

QByteArray CodificarTextoCanal(const QString& texto, CodificacaoCanal codificacao)
{
    if (codificacao == CodificacaoCanal::Utf8)
        return texto.toUtf8();
    // toLatin1 would give two '?' for a surrogate pair; going by code points gives one.
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const uint c : texto.toUcs4())
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}
