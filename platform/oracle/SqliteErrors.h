#pragma once
// SQLite's failures in the words an Oracle server would use, so that the error dialog and the
// database's own message table (which keys on ORA codes) treat them as in production.
#include "Error.h"

#include <string>
#include <vector>

namespace oracle {

// message: sqlite3_errmsg. Texts that already carry an ORA code (raised by stored routines
// written in C++) keep it. isDelete tells a child-record violation from a missing parent.
Error oracleError(int resultCode, const std::string& message, const std::vector<std::string>& schemas,
                  bool isDelete = false);

} // namespace oracle
