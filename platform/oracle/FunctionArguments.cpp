#include "FunctionArguments.h"

#include "DateFormatModels.h"
#include "Error.h"
#include "NumberFormatModels.h"
#include "SqliteValues.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace oracle {

namespace {

constexpr long long kMaxCount = 1'000'000'000'000'000LL; // clamps positions and counts, far past any text
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53

} // namespace

bool Args::isDate(size_t i) const
{
    return isNumeric(i) && sqlite3_value_subtype(argv_[i]) == kDateSubtype;
}

bool Args::isNull(size_t i) const
{
    return type(i) == SQLITE_NULL || (!isNumeric(i) && sqlite3_value_bytes(argv_[i]) == 0);
}

bool Args::anyNull() const
{
    for (size_t i = 0; i < count_; ++i)
        if (isNull(i))
            return true;
    return false;
}

std::string Args::text(size_t i) const
{
    sqlite3_value* v = argv_[i];
    switch (type(i)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return isDate(i) ? formatDate(sqlite3_value_double(v), nls_.dateFormat, nls_)
                         : numberToText(sqlite3_value_double(v), nls_);
    case SQLITE_BLOB: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(v));
        std::string hex;
        for (int k = 0, n = sqlite3_value_bytes(v); k < n; ++k) {
            hex += kHex[bytes[k] >> 4];
            hex += kHex[bytes[k] & 0x0F];
        }
        return hex;
    }
    case SQLITE_TEXT: {
        const auto* chars = sqlite3_value_text(v);
        if (!chars)
            throw std::bad_alloc();
        return std::string(reinterpret_cast<const char*>(chars), static_cast<size_t>(sqlite3_value_bytes(v)));
    }
    default: return {};
    }
}

double Args::number(size_t i) const
{
    switch (type(i)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(argv_[i]));
    case SQLITE_FLOAT: return sqlite3_value_double(argv_[i]);
    case SQLITE_TEXT: return parseNumber(text(i), nls_);
    case SQLITE_BLOB: throw Error(932, "inconsistent datatypes: expected NUMBER got BINARY");
    default: return 0.0;
    }
}

long long Args::whole(size_t i) const
{
    if (isInteger(i))
        return std::clamp<long long>(sqlite3_value_int64(argv_[i]), -kMaxCount, kMaxCount);
    const double v = number(i);
    const double limit = static_cast<double>(kMaxCount);
    return std::isnan(v) ? 0 : static_cast<long long>(std::clamp(std::trunc(v), -limit, limit));
}

double Args::date(size_t i) const
{
    if (type(i) == SQLITE_TEXT)
        return parseDate(text(i), nls_.dateFormat, nls_);
    if (type(i) == SQLITE_BLOB)
        throw Error(932, "inconsistent datatypes: expected DATE got BINARY");
    return number(i);
}

void resultNull(const Args& a)
{
    sqlite3_result_null(a.context());
}

void resultInteger(const Args& a, long long value)
{
    sqlite3_result_int64(a.context(), value);
}

void resultText(const Args& a, const std::string& text)
{
    if (text.empty())
        sqlite3_result_null(a.context());
    else
        sqlite3_result_text64(a.context(), text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultNumber(const Args& a, double value)
{
    if (value == std::trunc(value) && std::fabs(value) <= kExactIntegerLimit)
        sqlite3_result_int64(a.context(), static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(a.context(), value);
}

void resultDate(const Args& a, double dayCount)
{
    sqlite3_result_double(a.context(), dayCount);
    sqlite3_result_subtype(a.context(), kDateSubtype);
}

void resultArgument(const Args& a, size_t i)
{
    if (a.isNull(i))
        return resultNull(a);
    sqlite3_result_value(a.context(), a.value(i));
    if (a.isDate(i))
        sqlite3_result_subtype(a.context(), kDateSubtype);
}

int compareNumbers(const Args& a, size_t i, size_t j)
{
    if (a.isInteger(i) && a.isInteger(j)) {
        const sqlite3_int64 x = sqlite3_value_int64(a.value(i)), y = sqlite3_value_int64(a.value(j));
        return (x > y) - (x < y);
    }
    const double x = a.number(i), y = a.number(j);
    return (x > y) - (x < y);
}

NlsSettings callNls(const Args& a, size_t index)
{
    NlsSettings nls = a.nls();
    if (index >= a.size())
        return nls;
    const std::string parameters = a.text(index);
    const Error invalid(12702, "invalid NLS parameter string used in SQL function");
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < parameters.size() && parameters[i] == ' ')
            ++i;
    };
    for (skipBlanks(); i < parameters.size(); skipBlanks()) {
        std::string name;
        for (; i < parameters.size() && (isAsciiLetter(static_cast<unsigned char>(parameters[i])) || parameters[i] == '_'); ++i)
            name += static_cast<char>(changeCase(static_cast<unsigned char>(parameters[i]), true));
        skipBlanks();
        if (i >= parameters.size() || parameters[i] != '=')
            throw invalid;
        ++i;
        skipBlanks();
        const bool quoted = i < parameters.size() && parameters[i] == '\'';
        // Language names hold blanks (BRAZILIAN PORTUGUESE): unquoted, one takes the rest.
        const size_t end = quoted ? parameters.find('\'', i + 1)
            : name == "NLS_DATE_LANGUAGE" ? parameters.size()
                                          : std::min(parameters.find(' ', i), parameters.size());
        if (end == std::string::npos)
            throw invalid;
        const std::string value = parameters.substr(i + quoted, end - i - quoted);
        i = end + quoted;
        if (name == "NLS_NUMERIC_CHARACTERS") {
            if (value.size() != 2 || value[0] == value[1] || value.find_first_of("0123456789+-<>") != std::string::npos)
                throw invalid;
            nls.decimalChar = value[0];
            nls.groupChar = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            const auto language = dateLanguageNamed(value);
            if (!language)
                throw invalid;
            nls.dateLanguage = *language;
        } else if (name != "NLS_CURRENCY" && name != "NLS_ISO_CURRENCY" && name != "NLS_DUAL_CURRENCY"
                   && name != "NLS_CALENDAR") {
            throw invalid;
        }
    }
    return nls;
}

} // namespace oracle
