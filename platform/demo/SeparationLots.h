#pragma once
// The separation lots in the plant after a run, read back from the database: each lot's product,
// number, weight against its limit, samples and situation.
#include <QStringList>

namespace oracle {
class Session;
}

// One line per lot in lot order, for example "lot 2 of Acém Bovino Exportação (15/12/2026):
// 100.000 of 100 kg, 3 of 3 samples, closed, 5 boxes".
QStringList separationLots(oracle::Session& session);
