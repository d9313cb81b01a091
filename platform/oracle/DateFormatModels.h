#pragma once
// Oracle date format models: how TO_CHAR and TO_DATE turn dates into text and back, and the
// units to which TRUNC and ROUND cut dates.
#include "CivilTime.h"
#include "NlsSettings.h"

#include <string>
#include <string_view>

namespace oracle {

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
