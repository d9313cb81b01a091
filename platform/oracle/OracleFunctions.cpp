#include "OracleFunctions.h"

#include "CharacterTranslation.h"
#include "CivilTime.h"
#include "DateFormatModels.h"
#include "DecimalAggregates.h"
#include "DecimalOperators.h"
#include "Error.h"
#include "FunctionArguments.h"
#include "NlsSettings.h"
#include "NumberFormatModels.h"
#include "TextLimits.h"
#include "Utf8Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

namespace {

Error yearOutOfRange()
{
    return Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

Error argumentOutOfRange(long long argument)
{
    return Error(1428, "argument '" + std::to_string(argument) + "' is out of range");
}

// ---- NULL handling and conversion

void nvl(const Args& a)
{
    resultArgument(a, a.isNull(0) ? 1 : 0);
}

void nvl2(const Args& a)
{
    resultArgument(a, a.isNull(0) ? 2 : 1);
}

// DECODE's equality: NULL matches NULL; numbers compare as numbers, anything else as text.
bool decodeMatches(const Args& a, size_t i, size_t j)
{
    if (a.isNull(i) || a.isNull(j))
        return a.isNull(i) && a.isNull(j);
    if (a.isNumeric(i) && a.isNumeric(j))
        return compareNumbers(a, i, j) == 0;
    return a.text(i) == a.text(j);
}

void decode(const Args& a)
{
    for (size_t i = 1; i + 1 < a.size(); i += 2)
        if (decodeMatches(a, 0, i))
            return resultArgument(a, i + 1);
    if (a.size() % 2 == 0)
        return resultArgument(a, a.size() - 1);
    resultNull(a);
}

void toChar(const Args& a)
{
    if (a.size() == 1)
        return resultText(a, a.text(0));
    const NlsSettings nls = callNls(a, 2);
    const std::string model = a.text(1);
    // Dates read from columns carry no subtype: a date model is what tells them from numbers.
    if (a.isDate(0) || isDateFormatModel(model))
        resultText(a, formatDate(a.date(0), model, nls));
    else
        resultText(a, formatNumber(a.number(0), model, nls));
}

void toDate(const Args& a)
{
    if (a.isDate(0))
        return resultDate(a, a.number(0));
    const NlsSettings nls = callNls(a, 2);
    resultDate(a, parseDate(a.text(0), a.size() >= 2 ? a.text(1) : nls.dateFormat, nls));
}

void toNumber(const Args& a)
{
    if (a.isInteger(0))
        return resultInteger(a, sqlite3_value_int64(a.value(0)));
    if (a.isNumeric(0))
        return resultNumber(a, a.number(0));
    const std::string text = a.text(0);
    resultNumber(a, a.size() == 1 ? parseNumber(text, a.nls()) : parseNumber(text, a.text(1), callNls(a, 2)));
}

// ---- Numbers

// Exact rounding of an integer left of the point; nullopt when the result leaves the int64 range.
std::optional<long long> roundInteger(long long value, long long places, bool truncate)
{
    if (places >= 0)
        return value;
    if (places < -18)
        return std::nullopt;
    long long unit = 1;
    for (long long k = 0; k < -places; ++k)
        unit *= 10;
    const long long remainder = value % unit;
    const long long down = value - remainder;
    if (truncate || 2 * (remainder < 0 ? -remainder : remainder) < unit)
        return down;
    const long long limit = std::numeric_limits<long long>::max() - unit;
    if (down > limit || down < -limit)
        return std::nullopt;
    return value < 0 ? down - unit : down + unit;
}

// A date for a date argument, or when the second argument names a date unit ('MM', 'YEAR').
bool isDateCall(const Args& a)
{
    if (a.isDate(0))
        return true;
    if (a.size() < 2 || a.type(1) != SQLITE_TEXT)
        return false;
    const std::string unit = a.text(1);
    const size_t first = unit.find_first_not_of(' ');
    return first != std::string::npos && isAsciiLetter(static_cast<unsigned char>(unit[first]));
}

void truncOrRound(const Args& a, bool truncate)
{
    if (isDateCall(a)) {
        const std::string unit = a.size() == 2 ? a.text(1) : "DD";
        const double dayCount = a.date(0);
        return resultDate(a, truncate ? truncateDate(dayCount, unit) : roundDate(dayCount, unit));
    }
    const long long places = a.size() == 2 ? a.whole(1) : 0;
    if (a.isInteger(0))
        if (const auto exact = roundInteger(sqlite3_value_int64(a.value(0)), places, truncate))
            return resultInteger(a, *exact);
    const int decimals = static_cast<int>(std::clamp(places, -1000LL, 1000LL));
    const double x = a.number(0);
    resultNumber(a, truncate ? truncateToDecimals(x, decimals) : roundToDecimals(x, decimals));
}

void mod(const Args& a)
{
    if (a.isInteger(0) && a.isInteger(1)) {
        const sqlite3_int64 m = sqlite3_value_int64(a.value(0)), n = sqlite3_value_int64(a.value(1));
        return resultInteger(a, n == 0 ? m : n == -1 ? 0 : m % n);
    }
    const double m = a.number(0), n = a.number(1);
    if (n == 0)
        return resultNumber(a, m);
    const double quotient = m / n;
    if (!std::isfinite(m) || !std::isfinite(n) || !(std::fabs(quotient) < 1e15))
        return resultNumber(a, std::fmod(m, n));
    // m - n * TRUNC(m / n) in decimal digits, as NUMBER computes it: MOD(5.5, 0.1) is 0.
    const double remainder = m - n * truncateToDecimals(quotient, 0);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::max(std::fabs(m), std::fabs(n)))));
    resultNumber(a, roundToDecimals(remainder, 14 - magnitude));
}

void sign(const Args& a)
{
    const double x = a.number(0);
    resultInteger(a, (x > 0) - (x < 0));
}

void absolute(const Args& a)
{
    if (a.isInteger(0) && sqlite3_value_int64(a.value(0)) != std::numeric_limits<sqlite3_int64>::min())
        return resultInteger(a, std::llabs(sqlite3_value_int64(a.value(0))));
    resultNumber(a, std::fabs(a.number(0)));
}

void floorOrCeil(const Args& a, bool ceiling)
{
    if (a.isInteger(0))
        return resultInteger(a, sqlite3_value_int64(a.value(0)));
    const double x = decimalNormalized(a.number(0));
    resultNumber(a, ceiling ? std::ceil(x) : std::floor(x));
}

// GREATEST and LEAST compare as the first argument's type: numbers (and dates) or text.
void extreme(const Args& a, bool greatest)
{
    if (a.isNumeric(0)) {
        size_t best = 0;
        for (size_t i = 1; i < a.size(); ++i) {
            const int order = compareNumbers(a, i, best);
            if (greatest ? order > 0 : order < 0)
                best = i;
        }
        if (a.isDate(0))
            return resultDate(a, a.number(best));
        if (a.isInteger(best))
            return resultInteger(a, sqlite3_value_int64(a.value(best)));
        return resultNumber(a, a.number(best));
    }
    std::string best = a.text(0);
    for (size_t i = 1; i < a.size(); ++i) {
        std::string candidate = a.text(i);
        if (greatest ? candidate > best : candidate < best)
            best = std::move(candidate);
    }
    resultText(a, best);
}

// ---- Text

void pad(const Args& a, bool left)
{
    // No result fits more characters than the limit has bytes.
    const long long length = std::min(a.whole(1), static_cast<long long>(kMaxVarchar2Bytes));
    if (length < 1)
        return resultNull(a);
    const std::string s = a.text(0);
    const std::string fill = a.size() == 3 ? a.text(2) : " ";
    const std::string kept = s.substr(0, advanceChars(s, 0, length));
    std::string padding;
    size_t at = 0; // the fill character to use next, cycling
    for (long long missing = length - countChars(kept); missing > 0; --missing) {
        const size_t next = advanceChars(fill, at, 1);
        padding.append(fill, at, next - at);
        at = next == fill.size() ? 0 : next;
    }
    const std::string padded = left ? padding + kept : kept + padding;
    resultText(a, padded.substr(0, varchar2Prefix(padded)));
}

void substr(const Args& a)
{
    const std::string s = a.text(0);
    long long position = a.whole(1);
    if (position < 0)
        position += countChars(s);
    else if (position > 0)
        --position;
    if (position < 0)
        return resultNull(a);
    const size_t start = advanceChars(s, 0, position);
    size_t end = s.size();
    if (a.size() == 3) {
        const long long length = a.whole(2);
        if (length < 1)
            return resultNull(a);
        end = advanceChars(s, start, length);
    }
    resultText(a, s.substr(start, end - start));
}

// Character position of the nth match, searching from position, backwards when it is negative.
long long findOccurrence(std::string_view s, std::string_view sought, long long position, long long occurrence)
{
    size_t found = std::string_view::npos;
    if (position > 0) {
        size_t from = advanceChars(s, 0, position - 1);
        while ((found = s.find(sought, from)) != std::string_view::npos
               && !(startsCharacter(s, found) && --occurrence == 0))
            from = found + 1;
    } else {
        const long long lastStart = countChars(s) + position;
        if (position == 0 || lastStart < 0)
            return 0;
        size_t from = advanceChars(s, 0, lastStart);
        while ((found = s.rfind(sought, from)) != std::string_view::npos
               && !(startsCharacter(s, found) && --occurrence == 0)) {
            if (found == 0)
                return 0;
            from = found - 1;
        }
    }
    return found == std::string_view::npos ? 0 : countChars(s.substr(0, found)) + 1;
}

void instr(const Args& a)
{
    const long long occurrence = a.size() == 4 ? a.whole(3) : 1;
    if (occurrence < 1)
        throw argumentOutOfRange(occurrence);
    resultInteger(a, findOccurrence(a.text(0), a.text(1), a.size() >= 3 ? a.whole(2) : 1, occurrence));
}

enum class TrimSide { Both, Leading, Trailing };

std::string trimmed(const std::string& s, const std::string& set, TrimSide side)
{
    const auto inSet = [&](std::string_view c) {
        for (size_t i = 0; i < set.size(); i += decodeAt(set, i).length)
            if (decodeAt(set, i).length == c.size() && set.compare(i, c.size(), c) == 0)
                return true;
        return false;
    };
    size_t first = s.size(), end = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t length = decodeAt(s, i).length;
        if (!inSet(std::string_view(s).substr(i, length))) {
            first = std::min(first, i);
            end = i + length;
        }
        i += length;
    }
    if (side == TrimSide::Leading)
        end = s.size();
    if (side == TrimSide::Trailing)
        first = 0;
    return first < end ? s.substr(first, end - first) : std::string();
}

Error trimSetTooLong()
{
    return Error(30001, "trim set should have only one character");
}

void trim(const Args& a, TrimSide side)
{
    const std::string set = a.size() == 2 ? a.text(1) : " ";
    if (side == TrimSide::Both && countChars(set) != 1)
        throw trimSetTooLong();
    resultText(a, trimmed(a.text(0), set, side));
}

// TRIM(LEADING|TRAILING|BOTH c FROM s), which the translator writes as ORA_TRIM('L'|'T'|'B', c, s).
void trimFrom(const Args& a)
{
    const std::string side = a.text(0), set = a.text(1);
    if (countChars(set) != 1)
        throw trimSetTooLong();
    resultText(a, trimmed(a.text(2), set, side == "L" ? TrimSide::Leading : side == "T" ? TrimSide::Trailing : TrimSide::Both));
}

void replace(const Args& a)
{
    if (a.isNull(0))
        return resultNull(a);
    const std::string s = a.text(0);
    if (a.isNull(1))
        return resultText(a, s);
    const std::string sought = a.text(1);
    const std::string replacement = a.size() == 3 && !a.isNull(2) ? a.text(2) : "";
    size_t matches = 0;
    for (size_t at = s.find(sought); at != std::string::npos; at = s.find(sought, at + sought.size()))
        ++matches;
    // Only a result that grows is held to the limit: a long text read from a column may shrink.
    if (replacement.size() > sought.size())
        requireVarchar2Length(s.size() + matches * (replacement.size() - sought.size()));
    std::string out;
    size_t from = 0;
    for (size_t at = s.find(sought); at != std::string::npos; at = s.find(sought, from)) {
        out.append(s, from, at - from).append(replacement);
        from = at + sought.size();
    }
    resultText(a, out.append(s, from));
}

void concat(const Args& a)
{
    const std::string first = a.isNull(0) ? std::string() : a.text(0), second = a.isNull(1) ? std::string() : a.text(1);
    requireVarchar2Length(first.size() + second.size());
    resultText(a, first + second);
}

// CHR and ASCII agree on codes: Latin-1 below 256, the UTF-8 bytes read as one number above.
void chr(const Args& a)
{
    const long long code = a.whole(0);
    if (code < 0 || code > 0xFFFFFFFFLL)
        throw argumentOutOfRange(code);
    std::string out;
    if (code < 0x100)
        appendUtf8(out, static_cast<char32_t>(code));
    else
        for (int shift = 24; shift >= 0; shift -= 8)
            if ((code >> shift) != 0)
                out += static_cast<char>((code >> shift) & 0xFF);
    resultText(a, out);
}

void ascii(const Args& a)
{
    const std::string s = a.text(0);
    const Utf8Char c = decodeAt(s, 0);
    long long code = c.valid && c.code < 0x100 ? c.code : static_cast<unsigned char>(s[0]);
    if (c.valid && c.code >= 0x100)
        for (size_t k = 1; k < c.length; ++k)
            code = code << 8 | static_cast<unsigned char>(s[k]);
    resultInteger(a, code);
}

// ---- Dates

void addMonths(const Args& a)
{
    CivilTime t = dateFields(a.date(0));
    const long long months = t.year * 12LL + (t.month - 1) + a.whole(1);
    if (months < 12 || months > 9999 * 12 + 11)
        throw yearOutOfRange();
    const bool lastDayOfMonth = t.day == daysInMonth(t.year, t.month);
    t.year = static_cast<int>(months / 12);
    t.month = static_cast<int>(months % 12) + 1;
    t.day = lastDayOfMonth ? daysInMonth(t.year, t.month) : std::min(t.day, daysInMonth(t.year, t.month));
    resultDate(a, *toDayCount(t));
}

void lastDay(const Args& a)
{
    CivilTime t = dateFields(a.date(0));
    t.day = daysInMonth(t.year, t.month);
    resultDate(a, *toDayCount(t));
}

// Whole months when the days of month match or both are month ends; else a 31-day month fraction.
void monthsBetween(const Args& a)
{
    const CivilTime x = dateFields(a.date(0)), y = dateFields(a.date(1));
    const double months = (x.year - y.year) * 12.0 + (x.month - y.month);
    const bool bothMonthEnds = x.day == daysInMonth(x.year, x.month) && y.day == daysInMonth(y.year, y.month);
    if (x.day == y.day || bothMonthEnds)
        return resultNumber(a, months);
    const auto secondOfDay = [](const CivilTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; };
    resultNumber(a, months + (x.day - y.day + (secondOfDay(x) - secondOfDay(y)) / 86400.0) / 31.0);
}

// ---- Registration

using Implementation = void (*)(const Args&);

// Most functions answer NULL as soon as one argument is NULL; the others look at NULLs themselves.
enum class NullArguments { GiveNull, Handled };

struct FunctionDefinition {
    const char* name;
    int minArgs;
    int maxArgs; // kAnyCount: no upper limit
    int flags;
    NullArguments nulls;
    Implementation run;
};

constexpr int kAnyCount = -1;
constexpr int kPure = SQLITE_DETERMINISTIC;
constexpr int kReadsNls = 0;
#ifdef SQLITE_RESULT_SUBTYPE
constexpr int kMayReturnDate = SQLITE_RESULT_SUBTYPE;
#else
constexpr int kMayReturnDate = 0;
#endif
constexpr NullArguments kStrict = NullArguments::GiveNull;
constexpr NullArguments kLenient = NullArguments::Handled;

// Conversions read the session's NLS settings and so are not deterministic; the others are,
// their implicit conversions aside.
const FunctionDefinition kFunctions[] = {
    {"NVL", 2, 2, kPure | kMayReturnDate, kLenient, nvl},
    {"NVL2", 3, 3, kPure | kMayReturnDate, kLenient, nvl2},
    {"DECODE", 3, kAnyCount, kPure | kMayReturnDate, kLenient, decode},
    {"TO_CHAR", 1, 3, kReadsNls, kStrict, toChar},
    {"TO_DATE", 1, 3, kReadsNls | kMayReturnDate, kStrict, toDate},
    {"TO_NUMBER", 1, 3, kReadsNls, kStrict, toNumber},
    {"TRUNC", 1, 2, kPure | kMayReturnDate, kStrict, [](const Args& a) { truncOrRound(a, true); }},
    {"ROUND", 1, 2, kPure | kMayReturnDate, kStrict, [](const Args& a) { truncOrRound(a, false); }},
    {"ORA_ADD", 2, 2, kPure | kMayReturnDate, kStrict, [](const Args& a) { decimalOperation(a, '+'); }},
    {"ORA_SUB", 2, 2, kPure | kMayReturnDate, kStrict, [](const Args& a) { decimalOperation(a, '-'); }},
    {"ORA_MUL", 2, 2, kPure, kStrict, [](const Args& a) { decimalOperation(a, '*'); }},
    {"ORA_DIV", 2, 2, kPure, kStrict, [](const Args& a) { decimalOperation(a, '/'); }},
    {"MOD", 2, 2, kPure, kStrict, mod},
    {"SIGN", 1, 1, kPure, kStrict, sign},
    {"ABS", 1, 1, kPure, kStrict, absolute},
    {"FLOOR", 1, 1, kPure, kStrict, [](const Args& a) { floorOrCeil(a, false); }},
    {"CEIL", 1, 1, kPure, kStrict, [](const Args& a) { floorOrCeil(a, true); }},
    {"GREATEST", 1, kAnyCount, kPure | kMayReturnDate, kStrict, [](const Args& a) { extreme(a, true); }},
    {"LEAST", 1, kAnyCount, kPure | kMayReturnDate, kStrict, [](const Args& a) { extreme(a, false); }},
    {"LPAD", 2, 3, kPure, kStrict, [](const Args& a) { pad(a, true); }},
    {"RPAD", 2, 3, kPure, kStrict, [](const Args& a) { pad(a, false); }},
    {"SUBSTR", 2, 3, kPure, kStrict, substr},
    {"INSTR", 2, 4, kPure, kStrict, instr},
    {"UPPER", 1, 1, kPure, kStrict, [](const Args& a) { resultText(a, mapCase(a.text(0), CaseMode::Upper)); }},
    {"LOWER", 1, 1, kPure, kStrict, [](const Args& a) { resultText(a, mapCase(a.text(0), CaseMode::Lower)); }},
    {"INITCAP", 1, 1, kPure, kStrict, [](const Args& a) { resultText(a, mapCase(a.text(0), CaseMode::Initial)); }},
    {"TRIM", 1, 2, kPure, kStrict, [](const Args& a) { trim(a, TrimSide::Both); }},
    {"LTRIM", 1, 2, kPure, kStrict, [](const Args& a) { trim(a, TrimSide::Leading); }},
    {"RTRIM", 1, 2, kPure, kStrict, [](const Args& a) { trim(a, TrimSide::Trailing); }},
    {"ORA_TRIM", 3, 3, kPure, kStrict, trimFrom},
    {"TRANSLATE", 3, 3, kPure, kStrict,
     [](const Args& a) { resultText(a, translateCharacters(a.text(0), a.text(1), a.text(2))); }},
    {"LENGTH", 1, 1, kPure, kStrict, [](const Args& a) { resultInteger(a, countChars(a.text(0))); }},
    {"REPLACE", 2, 3, kPure, kLenient, replace},
    {"CONCAT", 2, 2, kPure, kLenient, concat},
    {"CHR", 1, 1, kPure, kStrict, chr},
    {"ASCII", 1, 1, kPure, kStrict, ascii},
    {"ADD_MONTHS", 2, 2, kPure | kMayReturnDate, kStrict, addMonths},
    {"LAST_DAY", 1, 1, kPure | kMayReturnDate, kStrict, lastDay},
    {"MONTHS_BETWEEN", 2, 2, kPure, kStrict, monthsBetween},
};

struct Binding {
    const NlsSettings* nls;
    const FunctionDefinition* definition;
};

// Exceptions must not cross SQLite's C frames: each becomes the statement's ORA- error.
void dispatch(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    try {
        const auto& binding = *static_cast<const Binding*>(sqlite3_user_data(context));
        const FunctionDefinition& f = *binding.definition;
        if (argc < f.minArgs || (f.maxArgs != kAnyCount && argc > f.maxArgs))
            throw Error(909, "invalid number of arguments");
        const Args args(context, argc, argv, *binding.nls);
        if (f.nulls == NullArguments::GiveNull && args.anyNull())
            return resultNull(args);
        f.run(args);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const Error& e) {
        sqlite3_result_error(context, e.what(), -1);
    } catch (const std::exception& e) {
        const std::string message = std::string("ORA-00600: internal error code, arguments: [") + e.what() + "]";
        sqlite3_result_error(context, message.c_str(), -1);
    } catch (...) {
        sqlite3_result_error(context, "ORA-00600: internal error code, arguments: [unknown exception]", -1);
    }
}

void destroyBinding(void* binding)
{
    delete static_cast<Binding*>(binding);
}

} // namespace

void registerOracleFunctions(sqlite3* db, const NlsSettings* nls)
{
    for (const FunctionDefinition& f : kFunctions) {
        // Registered for any argument count, so that SQLite never falls back to its own built-in
        // of the same name; dispatch checks the count.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_SUBTYPE | f.flags;
        auto binding = std::make_unique<Binding>(Binding{nls, &f});
        // SQLite destroys the binding itself, even when the registration fails.
        const int rc = sqlite3_create_function_v2(db, f.name, -1, flags, binding.release(), dispatch, nullptr, nullptr,
                                                  destroyBinding);
        if (rc != SQLITE_OK)
            throw Error(600, std::string("internal error code, arguments: [cannot register ") + f.name + ": "
                                 + sqlite3_errmsg(db) + "]");
    }
    registerDecimalAggregates(db, nls);
}

} // namespace oracle
