#include "DecimalAggregates.h"

#include "DecimalArithmetic.h"
#include "Error.h"
#include "FunctionArguments.h"
#include "NumberFormatModels.h"
#include "SqliteFunctionSupport.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace oracle {

namespace {

// The running total of a group or window frame: exact in decimal while its digits fit, else
// in binary (values more than 36 decimal places apart), as exact as the doubles allow.
struct Accumulator {
    Decimal total;
    bool approximate;
    long double approximation;
    long long count;

    void add(const Decimal& d)
    {
        Decimal sum;
        if (!approximate && addDecimals(total, d, sum)) {
            total = sum;
            return;
        }
        if (!approximate)
            approximation = nearestDouble(total);
        approximate = true;
        approximation += nearestDouble(d);
    }

    double value() const { return approximate ? static_cast<double>(approximation) : nearestDouble(total); }

    // The total as an int64 when it is a whole number in range.
    bool whole(sqlite3_int64& out) const
    {
        if (approximate || total.exponent < 0)
            return false;
        DecimalMantissa v = total.mantissa;
        const auto inRange = [&] {
            return v <= std::numeric_limits<sqlite3_int64>::max() && v >= std::numeric_limits<sqlite3_int64>::min();
        };
        for (int k = 0; k < total.exponent && inRange(); ++k)
            v *= 10;
        if (!inRange())
            return false;
        out = static_cast<sqlite3_int64>(v);
        return true;
    }
};

// The group's accumulator in the aggregate context SQLite keeps for it, zeroed when first asked
// for (create). SQLite's memory is only 8-byte aligned, while the accumulator's 128-bit and long
// double members need 16: it is placed at the first suitably aligned address of a block that
// leaves room for that. Null when the group has none yet and create is false, or out of memory.
Accumulator* accumulatorOf(sqlite3_context* context, bool create)
{
    constexpr std::size_t kBlock = sizeof(Accumulator) + alignof(Accumulator);
    void* block = sqlite3_aggregate_context(context, create ? static_cast<int>(kBlock) : 0);
    if (!block)
        return nullptr;
    std::size_t space = kBlock;
    return static_cast<Accumulator*>(std::align(alignof(Accumulator), sizeof(Accumulator), block, space));
}

Decimal finiteDecimal(double value)
{
    if (!std::isfinite(value))
        throw Error(1426, "numeric overflow");
    return decimalOf(value);
}

const NlsSettings& nlsOf(sqlite3_context* context)
{
    return *static_cast<const NlsSettings*>(sqlite3_user_data(context));
}

// Adds (direction 1) or removes (-1, a row leaving a window frame) one argument; NULLs are skipped.
void step(sqlite3_context* context, sqlite3_value* value, int direction)
{
    Accumulator* a = accumulatorOf(context, true);
    if (!a)
        throw std::bad_alloc();
    Decimal d;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: d = {sqlite3_value_int64(value), 0}; break;
    case SQLITE_FLOAT: d = finiteDecimal(sqlite3_value_double(value)); break;
    case SQLITE_BLOB: throw Error(932, "inconsistent datatypes: expected NUMBER got BINARY");
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text)
            throw std::bad_alloc();
        d = finiteDecimal(parseNumber(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))),
                                  nlsOf(context)));
    }
    }
    d.mantissa *= direction;
    a->add(d);
    a->count += direction;
}

void finish(sqlite3_context* context, bool average)
{
    const Accumulator* a = accumulatorOf(context, false);
    if (!a || a->count == 0)
        return sqlite3_result_null(context);
    const Args result(context, 0, nullptr, nlsOf(context));
    sqlite3_int64 whole = 0;
    if (average)
        resultNumber(result, roundToSignificantDigits(a->value() / static_cast<double>(a->count)));
    else if (a->whole(whole))
        resultInteger(result, whole);
    else
        resultNumber(result, a->value());
}


void stepFunction(sqlite3_context* c, int, sqlite3_value** argv)
{
    guarded(c, [&] { step(c, argv[0], 1); });
}

void inverseFunction(sqlite3_context* c, int, sqlite3_value** argv)
{
    guarded(c, [&] { step(c, argv[0], -1); });
}

void sumFunction(sqlite3_context* c)
{
    guarded(c, [&] { finish(c, false); });
}

void averageFunction(sqlite3_context* c)
{
    guarded(c, [&] { finish(c, true); });
}

} // namespace

void registerDecimalAggregates(sqlite3* db, const NlsSettings* nls)
{
    // SQLite hands out the accumulator zero-filled and frees it without a destructor.
    static_assert(std::is_trivially_destructible_v<Accumulator>);
    const struct {
        const char* name;
        void (*final)(sqlite3_context*);
    } aggregates[] = {{"SUM", sumFunction}, {"AVG", averageFunction}};
    for (const auto& f : aggregates) {
        const int rc = sqlite3_create_window_function(db, f.name, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                                      const_cast<NlsSettings*>(nls), stepFunction, f.final, f.final,
                                                      inverseFunction, nullptr);
        if (rc != SQLITE_OK)
            throw Error(600, std::string("internal error code, arguments: [cannot register ") + f.name + ": "
                                 + sqlite3_errmsg(db) + "]");
    }
}

} // namespace oracle
