#pragma once
// Oracle's built-in scalar functions (NVL, DECODE, TO_CHAR, SUBSTR, ADD_MONTHS ...) as SQLite
// functions with Oracle's semantics, replacing SQLite's built-ins of the same names.
struct sqlite3;

namespace oracle {

struct NlsSettings;

// nls must outlive the connection; it is read at each call, so changes apply to the next statement.
// Throws oracle::Error when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db, const NlsSettings* nls);

} // namespace oracle
