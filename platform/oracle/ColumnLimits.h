#pragma once
// Column limits applied to each value an INSERT or UPDATE writes, as Oracle applies them: a
// NUMBER(p,s) value rounds to its scale and fails with ORA-01438 past its precision; a text
// longer than its VARCHAR2 or CHAR column fails with ORA-12899 naming the column.
#include "ColumnTypes.h"

#include <string>
#include <vector>

struct sqlite3;

namespace oracle {

// The SQL around a value written to a column: open + value + close. Both empty without a limit.
struct LimitCall {
    std::string open;
    std::string close;
};

LimitCall limitCall(const ColumnLimit& limit, const std::string& physicalTable, const std::string& column);

// ORA_NUMBER(value, precision, scale) and ORA_LENGTH(value, maximum, characters, table, column);
// schemas name the column in ORA-12899 as Oracle does.
void registerColumnLimitFunctions(sqlite3* db, const std::vector<std::string>* schemas);

} // namespace oracle
