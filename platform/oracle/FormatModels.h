#pragma once
// Oracle format models: how TO_CHAR, TO_NUMBER and TO_DATE turn numbers and dates into text
// and back, plus the decimal rounding that Oracle's NUMBER type implies.
#include "CivilTime.h"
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

// TO_CHAR(date, model). Elements, in any case: YYYY YY RRRR RR MM DD HH24 HH12 HH MI SS AM PM
// A.M. P.M. and FM (no zero padding); punctuation, blanks and "quoted text" are copied.
// ORA-01821 for other letters. Month and day names are not supported.
std::string formatDate(double dayCount, std::string_view model, const NlsSettings& nls);
// TO_DATE(text, model): same elements; numbers may be shorter than their element, any
// punctuation matches any punctuation, and trailing elements missing from the text default
// (day 1, time 00:00:00; year and month to the current ones).
double parseDate(std::string_view text, std::string_view model);
// True when the model holds date elements only, so TO_CHAR(x, model) formats a date.
bool isDateFormatModel(std::string_view model);

// TRUNC(date, unit) and ROUND(date, unit) for units YYYY/YEAR/Y..., Q, MM/MON/MONTH, DD, HH, MI.
double truncateDate(double dayCount, std::string_view unit);
double roundDate(double dayCount, std::string_view unit);

// Calendar fields of a day count; ORA-01841 outside years 1 to 9999.
CivilTime dateFields(double dayCount);

} // namespace oracle
