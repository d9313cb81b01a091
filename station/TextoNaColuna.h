#pragma once
// A device's text in a text column of the database: a controller or reader may send more than the
// column holds, and a value too long would fail its row's insert.
#include <QString>

// What ends a text cut to fit its column.
inline const QString kMarcaTextoCortado = QStringLiteral("…");

// The text whole when it fits in `bytes`; else as much of its start as fits with the mark after
// it, never half a character. Sizes count UTF-8 bytes: a column of that many bytes holds it in
// any character set the database may store it in.
QString TextoNaColuna(const QString& texto, qsizetype bytes);
