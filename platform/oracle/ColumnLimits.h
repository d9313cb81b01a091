#pragma once
// Column limits applied to each value an INSERT or UPDATE writes, as Oracle applies them: a
// NUMBER(p,s) value rounds to its scale and fails with ORA-01438 past its precision; a text
// longer than its VARCHAR2 or CHAR column fails with ORA-12899 naming the column.
#include "Catalog.h"

#include <string>
#include <vector>

struct sqlite3;

namespace oracle {

// Wraps the SQL of a value written to a column, sql[valueStart, end), in what Oracle does to it:
// the implicit conversion to the column's type, then the column's limits.
void wrapColumnValue(std::string& sql, size_t valueStart, const ColumnInfo& column, const std::string& physicalTable);

// ORA_NUMBER(value, precision, scale) and ORA_LENGTH(value, maximum, characters, table, column);
// schemas name the column in ORA-12899 as Oracle does.
void registerColumnLimitFunctions(sqlite3* db, const std::vector<std::string>* schemas);

} // namespace oracle
