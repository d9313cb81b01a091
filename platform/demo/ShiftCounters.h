#pragma once
// The current shift's counters of a line as the station window shows them under its grid, read
// with the station's own query on the demo's database.
#include <QString>

namespace oracle {
class Session;
}

// "Turno A: aceitas 9 · ERROR_0005 2 · etiquetas 9"; empty when the line is not in the database.
QString shiftCounters(oracle::Session& session, const QString& lineDescription);
