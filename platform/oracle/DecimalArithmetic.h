#pragma once
// Decimal values as Oracle's NUMBER holds them, over the doubles SQLite stores: a double stands
// for the shortest decimal that reads back as it (0.1 for the double nearest to 0.1). Sums,
// differences and products of those decimals are exact; the result is stored as the double
// nearest to it, so 0.1 + 0.2 gives the same double as the literal 0.3.
namespace oracle {

__extension__ typedef __int128 DecimalMantissa;

// value = mantissa x 10^exponent.
struct Decimal {
    DecimalMantissa mantissa = 0;
    int exponent = 0;
};

// The shortest decimal of a finite double (at most 17 significant digits).
Decimal decimalOf(double value);
// The double nearest to a decimal; infinity past the range of doubles.
double nearestDouble(const Decimal& d);
// Exact a + b and a * b; false when the digits would not fit the mantissa (values more than
// 36 decimal places apart), and the caller computes in binary instead.
bool addDecimals(const Decimal& a, const Decimal& b, Decimal& sum);
bool multiplyDecimals(const Decimal& a, const Decimal& b, Decimal& product);

// value rounded to 15 significant decimal digits, what a double holds faithfully: the double
// nearest to that decimal.
double roundToSignificantDigits(double value);

} // namespace oracle
