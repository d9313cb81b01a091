#pragma once
// What a run added to the plant's stock, read back from the database the way a plant's reports
// and label queries read it: the production entries the run's audit rows name, their net weight
// summed by the database, and their production day as a label prints it.
#include <QString>

#include <cstdint>

namespace oracle {
class Session;
}

// "7 production entries, 88.500 kg net, production day Terça-feira 15/12/2026 (label date
// 26349)" for the entries of audit rows after afterAuditId; "no production entries" without any.
QString recordedProduction(oracle::Session& session, std::int64_t afterAuditId);
