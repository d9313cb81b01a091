#pragma once
// SUM and AVG over NUMBER values as Oracle computes them: in decimal, so the sum of a thousand
// 0.1 kg boxes is exactly 100. They replace SQLite's built-ins, as aggregates and as window
// functions.
struct sqlite3;

namespace oracle {

struct NlsSettings;

// nls reads text arguments as numbers; it must outlive the connection. Throws oracle::Error
// when SQLite refuses a registration.
void registerDecimalAggregates(sqlite3* db, const NlsSettings* nls);

} // namespace oracle
