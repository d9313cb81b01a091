#pragma once
// SQLite's failures in the words an Oracle server would use, so that the error dialog and the
// database's own message table (which keys on ORA codes) treat them as in production.
#include "Error.h"
#include "Translation.h"

#include <string>
#include <vector>

namespace oracle {

// message: sqlite3_errmsg. Texts that already carry an ORA code (raised by stored routines
// written in C++) keep it. statement, the DML that failed, tells an update from an insert and a
// child record left behind from a missing parent. Tables are named as Oracle names them.
Error oracleError(int resultCode, const std::string& message, const std::vector<std::string>& schemas,
                  const Translation* statement = nullptr);

} // namespace oracle
