#pragma once
// Moving values between the engine's Value and SQLite, keeping dates apart from numbers:
// a date is a REAL day count with the subtype 'D' in flight, and a column declared DATE at rest.
#include "Value.h"

#include <sqlite3.h>

namespace oracle {

constexpr unsigned int kDateSubtype = 'D';

Value valueFromSqlite(sqlite3_value* value);
Value columnValue(sqlite3_stmt* stmt, int column);
void setResult(sqlite3_context* context, const Value& value);
// Oracle has no empty string: an empty text binds as NULL.
int bindValue(sqlite3_stmt* stmt, int index, const Value& value);

} // namespace oracle
