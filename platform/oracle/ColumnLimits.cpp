#include "ColumnLimits.h"

#include "Error.h"
#include "NumberFormatModels.h"
#include "SqliteFunctionSupport.h"
#include "Utf8Text.h"

#include <cmath>
#include <sqlite3.h>

namespace oracle {

namespace {

std::string sqlText(const std::string& s)
{
    std::string quoted = "'";
    for (char c : s)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}



// The smallest magnitude NUMBER(p,s) cannot hold: 10^(p-s), read from its decimal text so
// that 10^-1 is the very double 0.1 is.
double precisionBound(int precision, int scale)
{
    return std::strtod(("1e" + std::to_string(precision - scale)).c_str(), nullptr);
}

Error precisionExceeded()
{
    return Error(1438, "value larger than specified precision allowed for this column");
}

void numberFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        sqlite3_value* value = argv[0];
        const int type = sqlite3_value_type(value);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            sqlite3_result_value(context, value);
            return;
        }
        const int precision = sqlite3_value_int(argv[1]);
        const int scale = sqlite3_value_int(argv[2]);
        const double bound = precisionBound(precision, scale);
        if (type == SQLITE_INTEGER && scale >= 0) {
            const auto integer = sqlite3_value_int64(value);
            if (std::fabs(static_cast<double>(integer)) >= bound)
                throw precisionExceeded();
            sqlite3_result_int64(context, integer);
            return;
        }
        const double rounded = roundToDecimals(sqlite3_value_double(value), scale);
        if (!(std::fabs(rounded) < bound))
            throw precisionExceeded();
        if (std::floor(rounded) == rounded && std::fabs(rounded) < 9.0e15)
            sqlite3_result_int64(context, static_cast<sqlite3_int64>(rounded));
        else
            sqlite3_result_double(context, rounded);
    });
}

// "ORBIS__CLAUSULA_IN", "CARACTER" as "ORBIS"."CLAUSULA_IN"."CARACTER".
std::string quotedColumn(const std::string& physicalTable, const std::string& column,
                         const std::vector<std::string>& schemas)
{
    std::string out = "\"";
    for (char c : oracleName(physicalTable, schemas))
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    return out + "\".\"" + column + "\"";
}

void lengthFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        sqlite3_value* value = argv[0];
        const int type = sqlite3_value_type(value);
        if (type != SQLITE_NULL) {
            const long long maximum = sqlite3_value_int64(argv[1]);
            const bool characters = sqlite3_value_int(argv[2]) != 0;
            long long actual = sqlite3_value_bytes(value);
            if (type != SQLITE_BLOB && characters)
                actual = countChars(sqliteText(value));
            if (actual > maximum) {
                const auto* schemas = static_cast<const std::vector<std::string>*>(sqlite3_user_data(context));
                throw Error(12899, "value too large for column "
                                       + quotedColumn(sqliteText(argv[3]), sqliteText(argv[4]), *schemas)
                                       + " (actual: " + std::to_string(actual) + ", maximum: "
                                       + std::to_string(maximum) + ")");
            }
        }
        sqlite3_result_value(context, value);
    });
}

} // namespace

void wrapColumnValue(std::string& sql, size_t valueStart, const ColumnInfo& column, const std::string& physicalTable)
{
    std::string open;
    if (column.conversion != ' ') {
        open = std::string("ORA_CONV('") + column.conversion + "',";
        sql += ")";
    }
    const ColumnLimit& limit = column.limit;
    if (limit.kind == ColumnLimit::Kind::Number) {
        open = "ORA_NUMBER(" + open;
        sql += "," + std::to_string(limit.size) + "," + std::to_string(limit.scale) + ")";
    } else if (limit.kind == ColumnLimit::Kind::Length) {
        open = "ORA_LENGTH(" + open;
        sql += "," + std::to_string(limit.size) + (limit.characters ? ",1," : ",0,") + sqlText(physicalTable) + ","
            + sqlText(column.name) + ")";
    }
    sql.insert(valueStart, open);
}

void registerColumnLimitFunctions(sqlite3* db, const std::vector<std::string>* schemas)
{
    void* userData = const_cast<std::vector<std::string>*>(schemas);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(db, "ORA_NUMBER", 3, flags, userData, numberFunction, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(db, "ORA_LENGTH", 5, flags, userData, lengthFunction, nullptr, nullptr, nullptr)
            != SQLITE_OK)
        throw Error(600, "internal error code, arguments: [cannot register the column limit functions]");
}

} // namespace oracle
