#include "DecimalOperators.h"

#include "DecimalArithmetic.h"
#include "Error.h"

#include <cmath>

namespace oracle {

namespace {

Decimal decimalArgument(const Args& a, size_t i)
{
    if (a.isInteger(i))
        return {sqlite3_value_int64(a.value(i)), 0};
    return decimalOf(a.number(i));
}

// The exact decimal result when it fits, else the binary one.
double numberResult(const Args& a, char op)
{
    const double x = a.number(0), y = a.number(1);
    if (op == '/')
        return x / y;
    if (std::isfinite(x) && std::isfinite(y)) {
        Decimal left = decimalArgument(a, 0), right = decimalArgument(a, 1), result;
        if (op == '-')
            right.mantissa = -right.mantissa;
        if (op == '*' ? multiplyDecimals(left, right, result) : addDecimals(left, right, result))
            return nearestDouble(result);
    }
    return op == '+' ? x + y : op == '-' ? x - y : x * y;
}

bool exactInteger(const Args& a, char op, long long& result)
{
    if (!a.isInteger(0) || !a.isInteger(1) || op == '/')
        return false;
    const long long x = sqlite3_value_int64(a.value(0)), y = sqlite3_value_int64(a.value(1));
    if (op == '+')
        return !__builtin_add_overflow(x, y, &result);
    if (op == '-')
        return !__builtin_sub_overflow(x, y, &result);
    return !__builtin_mul_overflow(x, y, &result);
}

} // namespace

void decimalOperation(const Args& a, char op)
{
    const bool leftDate = a.isDate(0), rightDate = a.isDate(1);
    if ((leftDate || rightDate) && (op == '*' || op == '/'))
        throw Error(932, "inconsistent datatypes: expected NUMBER got DATE");
    if (leftDate && rightDate && op == '+')
        throw Error(975, "date + date not allowed");
    // Oracle raises ORA-01476, but only for a branch it takes: here DECODE evaluates every
    // branch, so a division by zero gives NULL, as SQLite's own operator did.
    if (op == '/' && a.number(1) == 0)
        return resultNull(a);
    long long whole = 0;
    if (exactInteger(a, op, whole))
        return resultInteger(a, whole);
    const double value = numberResult(a, op);
    // A date plus or minus a number of days is a date; the difference of two dates is days.
    if ((leftDate || rightDate) && !(leftDate && rightDate))
        return resultDate(a, value);
    resultNumber(a, value);
}

} // namespace oracle
