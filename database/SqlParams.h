#pragma once
// Finds the named parameters of a statement.
#include <QString>
#include <QStringList>

// The parameters of `sql` (":empresa", ":Chave", ":1"), in order of first appearance, each once
// (names compared without regard to case) and spelled as first written, without the colon.
// Colons inside quoted texts, quoted names and comments mark no parameter, nor does ":=".
QStringList sqlParamNames(const QString& sql);
