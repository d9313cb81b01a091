#pragma once
// Oracle number format models: how TO_CHAR and TO_NUMBER turn numbers into text and back,
// plus the decimal rounding that Oracle's NUMBER type implies.
#include "NlsSettings.h"

#include <string>
#include <string_view>

namespace oracle {

// TO_CHAR(number, model). Elements: 9 0 D G . , and an FM prefix. Without FM the text is as wide
// as the model plus one position for the sign; a value too wide for the model gives '#'s.
// ORA-01481 for a model with other elements.
std::string formatNumber(double value, std::string_view model, const NlsSettings& nls);
// TO_CHAR(number): the shortest text of the value to 15 significant digits (".5", "-12").
std::string numberToText(double value, const NlsSettings& nls);
// TO_NUMBER(text) and implicit text-to-number conversion: blanks, sign, digits, the NLS decimal
// character and an exponent. ORA-01722 for anything else.
double parseNumber(std::string_view text, const NlsSettings& nls);
// TO_NUMBER(text, model): text laid out by a formatNumber model, group separators where the model has them.
double parseNumber(std::string_view text, std::string_view model, const NlsSettings& nls);

// Rounding of the value's 15-significant-digit decimal form, as NUMBER holds it: 2.675 rounds
// to 2.68 although the double lies just below. Negative decimals round left of the point.
double roundToDecimals(double value, int decimals);
double truncateToDecimals(double value, int decimals);
// The double nearest to the value's 15-significant-digit form, without binary noise
// (0.1 + 0.2 becomes 0.3), so FLOOR and CEIL see what NUMBER arithmetic would give.
double decimalNormalized(double value);

} // namespace oracle
