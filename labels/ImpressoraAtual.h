#pragma once
// The printer every print of this process goes to unless a routine names another. It starts as
// the system's default queue and changes when a routine picks a printer by name; the choice lasts
// until the process ends.
#include <QString>
#include <QStringList>

// The CUPS queue names, in CUPS's order.
QStringList ImpressorasInstaladas();

// The printer chosen for this process; before any choice, the CUPS default destination, else the
// first installed queue; empty when there is none.
QString NomeImpressoraAtual();

// An empty name drops the choice, so the default applies again.
void DefinirImpressoraAtual(const QString& nome);
