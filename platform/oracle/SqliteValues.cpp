#include "SqliteValues.h"

#include "DecimalArithmetic.h"

#include <cstring>

namespace oracle {

namespace {
bool declaredAsDate(sqlite3_stmt* stmt, int column)
{
    const char* type = sqlite3_column_decltype(stmt, column);
    if (!type)
        return false;
    for (const char* p = type; *p; ++p)
        if (strncasecmp(p, "DATE", 4) == 0)
            return true;
    return false;
}

Value fromParts(int type, sqlite3_value* v, bool isDate)
{
    switch (type) {
    case SQLITE_INTEGER:
        return isDate ? Value::date(static_cast<double>(sqlite3_value_int64(v))) : Value::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return isDate ? Value::date(sqlite3_value_double(v)) : Value::real(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Value::text(std::string(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(v))));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        const int size = sqlite3_value_bytes(v);
        return Value::blob(data ? Value::Blob(data, data + size) : Value::Blob());
    }
    default:
        return Value::null();
    }
}
} // namespace

Value valueFromSqlite(sqlite3_value* value)
{
    return fromParts(sqlite3_value_type(value), value, sqlite3_value_subtype(value) == kDateSubtype);
}

Value columnValue(sqlite3_stmt* stmt, int column)
{
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    const bool isDate = sqlite3_value_subtype(v) == kDateSubtype || declaredAsDate(stmt, column);
    return fromParts(sqlite3_column_type(stmt, column), v, isDate);
}

void setResult(sqlite3_context* context, const Value& value)
{
    switch (value.type()) {
    case ValueType::Null:
        sqlite3_result_null(context);
        break;
    case ValueType::Integer:
        sqlite3_result_int64(context, value.asInteger());
        break;
    case ValueType::Real:
        sqlite3_result_double(context, value.asDouble());
        break;
    case ValueType::Date:
        sqlite3_result_double(context, value.asDouble());
        sqlite3_result_subtype(context, kDateSubtype);
        break;
    case ValueType::Text: {
        const std::string text = value.asText();
        if (text.empty())
            sqlite3_result_null(context);
        else
            sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueType::Blob: {
        const auto& blob = value.asBlob();
        sqlite3_result_blob(context, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

int bindValue(sqlite3_stmt* stmt, int index, const Value& value)
{
    switch (value.type()) {
    case ValueType::Integer:
        return sqlite3_bind_int64(stmt, index, value.asInteger());
    case ValueType::Real:
        // Read as NUMBER reads a number: a sum made in binary by the caller (0.1 + 0.2)
        // compares equal to the decimal it stands for.
        return sqlite3_bind_double(stmt, index, roundToSignificantDigits(value.asDouble()));
    case ValueType::Date:
        return sqlite3_bind_double(stmt, index, value.asDouble());
    case ValueType::Text: {
        const std::string& text = value.asText();
        if (text.empty())
            return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    case ValueType::Blob: {
        const auto& blob = value.asBlob();
        return sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
    case ValueType::Null:
        break;
    }
    return sqlite3_bind_null(stmt, index);
}

} // namespace oracle
