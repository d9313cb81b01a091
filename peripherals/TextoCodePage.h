#pragma once
// Text as 8-bit bytes of the Windows code page (1252): the plants' controllers speak it, and label
// files and printer ports take it.
#include <QByteArray>
#include <QString>

// A character the code page lacks becomes one '?', a character beyond 16 bits included, so a
// label keeps its length and layout when a name carries such a character.
QByteArray ParaCodePage(const QString& texto);
// Every byte decodes, the five the code page leaves undefined to the controls of the same value
// as Windows decodes them, so bytes decoded and encoded again come back unchanged.
QString DeCodePage(const QByteArray& bytes);
