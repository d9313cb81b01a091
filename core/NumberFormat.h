#pragma once
// Numbers as text under the process format settings (decimal and thousands separators).
#include <QString>

// The number by a pattern, one or up to three sections separated by ";" (positive; negative; zero):
//   0   a digit, written even when it is a leading or trailing zero
//   #   a digit, left out when it is a leading or trailing zero
//   .   the place of the decimal separator (written only when decimals follow)
//   ,   anywhere in a section: group the integer digits by thousands
//   "x" or 'x'  literal text; any other character is written as it stands
// The value is rounded half away from zero to the pattern's decimals, after being taken to 15
// significant digits (so 2.675 with "0.00" gives 2.68). Without a negative section a negative
// value gets a leading "-", unless it rounds to zero. An empty pattern gives floatToStr.
// Examples: "00000000" 42 -> 00000042; "#,##0.00" 1234.5 -> 1.234,50 (with "," as the decimal
// separator); "0.000 Kg" 12.3456 -> 12,346 Kg.
QString formatFloat(const QString& pattern, double value);

// The general form: up to `precision` significant digits, no trailing zeros, the decimal
// separator of the process; scientific ("1,5E-6", "1E20") below 0.00001 or when the integer
// digits exceed the precision. NAN, INF and -INF for values that are no numbers.
QString floatToStr(double value, int precision = 15);

// Reads a number written with the process decimal separator: optional blanks around, an optional
// sign, digits, decimals and exponent; no thousands separators. False when the text is none.
bool tryStrToFloat(const QString& text, double& value);
// As tryStrToFloat; throws EConvertError naming the text when it is not a number.
double strToFloat(const QString& text);
