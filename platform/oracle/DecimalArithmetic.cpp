#include "DecimalArithmetic.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace oracle {

namespace {

constexpr int kSignificantDigits = 15;
// 10^36: room left in the mantissa for one more digit and a carry.
constexpr DecimalMantissa kMantissaLimit =
    static_cast<DecimalMantissa>(1'000'000'000'000'000'000LL) * 1'000'000'000'000'000'000LL;

// Powers of ten that doubles hold exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53

// The common case without printing digits: value = m / 10^k with few digits. Below 10^15 two
// decimals of k places never share a double, and a correctly rounded division gives it back.
bool fewDigits(double value, Decimal& d)
{
    for (int k = 0; k <= kSignificantDigits; ++k) {
        const double m = std::nearbyint(value * kExactPowers[k]);
        if (std::fabs(m) >= 1e15)
            return false;
        if (m / kExactPowers[k] == value) {
            d = {static_cast<DecimalMantissa>(static_cast<long long>(m)), -k};
            return true;
        }
    }
    return false;
}

bool scaleUp(DecimalMantissa& v)
{
    if (v >= kMantissaLimit / 10 || v <= -kMantissaLimit / 10)
        return false;
    v *= 10;
    return true;
}

} // namespace

Decimal decimalOf(double value)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    if (Decimal d; fewDigits(value, d))
        return d;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer)); // d[.ddd]e+XX
    const size_t e = text.find('e');
    DecimalMantissa mantissa = text[0] - '0';
    for (size_t i = 2; i < e; ++i)
        mantissa = mantissa * 10 + (text[i] - '0');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    if (e > 2)
        exponent -= static_cast<int>(e - 2);
    return {value < 0 ? -mantissa : mantissa, exponent};
}

double nearestDouble(const Decimal& d)
{
    DecimalMantissa magnitude = d.mantissa < 0 ? -d.mantissa : d.mantissa;
    if (magnitude == 0)
        return 0.0;
    // Exact integers and one correctly rounded operation need no parsing.
    if (magnitude < static_cast<DecimalMantissa>(kExactIntegerLimit)) {
        const auto m = static_cast<double>(static_cast<long long>(d.mantissa));
        if (d.exponent <= 0 && d.exponent >= -kMaxExactPower)
            return m / kExactPowers[-d.exponent];
        if (d.exponent > 0 && d.exponent <= kMaxExactPower && std::fabs(m * kExactPowers[d.exponent]) < kExactIntegerLimit)
            return m * kExactPowers[d.exponent];
    }
    char digits[48];
    char* end = digits + sizeof digits;
    char* p = end;
    for (; magnitude != 0; magnitude /= 10)
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    std::string text(p, end);
    text += 'e' + std::to_string(d.exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        value = d.exponent > 0 ? HUGE_VAL : 0.0;
    return d.mantissa < 0 ? -value : value;
}

bool addDecimals(const Decimal& a, const Decimal& b, Decimal& sum)
{
    Decimal x = a, y = b;
    if (x.mantissa == 0)
        x.exponent = y.exponent;
    if (y.mantissa == 0)
        y.exponent = x.exponent;
    for (; x.exponent > y.exponent; --x.exponent)
        if (!scaleUp(x.mantissa))
            return false;
    for (; y.exponent > x.exponent; --y.exponent)
        if (!scaleUp(y.mantissa))
            return false;
    sum = {x.mantissa + y.mantissa, x.exponent};
    return sum.mantissa < kMantissaLimit && sum.mantissa > -kMantissaLimit;
}

bool multiplyDecimals(const Decimal& a, const Decimal& b, Decimal& product)
{
    // Two mantissas of up to 18 digits multiply within 36.
    constexpr DecimalMantissa kFactorLimit = 1'000'000'000'000'000'000LL;
    if (a.mantissa >= kFactorLimit || a.mantissa <= -kFactorLimit || b.mantissa >= kFactorLimit
        || b.mantissa <= -kFactorLimit)
        return false;
    product = {a.mantissa * b.mantissa, a.exponent + b.exponent};
    return true;
}

double roundToSignificantDigits(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                       kSignificantDigits - 1);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

} // namespace oracle
