#pragma once
// SQL functions through which translated statements reach the session: ORA_SYSDATE,
// ORA_USER, ORA_NEXTVAL, ORA_CURRVAL, ORA_CALL (stored routines), ORA_PKGVAR (package
// variables, for triggers), ORA_CONV (Oracle's implicit conversion of bound texts) and
// ORA_CONCAT (Oracle's ||).
struct sqlite3;

namespace oracle {

class Connection;

void registerEngineFunctions(sqlite3* db, Connection* connection);

} // namespace oracle
