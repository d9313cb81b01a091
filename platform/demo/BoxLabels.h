#pragma once
// The labels of the boxes a run recorded, printed from their order item's template layout with
// the label routines of the module, the record of each box filled from its production entry.
// The tests compare them with what the station printed.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace oracle {
class Session;
}

// One line per box: its number and the layout printed, or the operator's message when the label
// could not be printed. The module's connection is attached to the session for the call, on the
// demo's workstation and the company of each box's line.
QStringList printRecordedBoxLabels(oracle::Session& session, std::int64_t afterAuditId, const QString& port);
