#pragma once
// Oracle date format models: how TO_CHAR and TO_DATE turn dates into text and back, and the
// units to which TRUNC and ROUND cut dates.
#include "CivilTime.h"
#include "NlsSettings.h"

#include <string>
#include <string_view>

namespace oracle {

// TO_CHAR(date, model, nls). Elements, in any case: YYYY YYY YY Y IYYY IYY IY I RRRR RR Q MM MONTH
// MON WW IW W DDD DD D DAY DY J HH24 HH12 HH MI SS SSSSS AM PM A.M. P.M.; FM toggles fill mode
// (no zero padding, no blank padding of DAY and MONTH), FX is read and ignored. Names are in
// nls.dateLanguage, in the case the element is spelled; D counts from Sunday, as in Brazil.
// Punctuation, blanks and "quoted text" are copied. ORA-01821 for other letters.
std::string formatDate(double dayCount, std::string_view model, const NlsSettings& nls);
// TO_DATE(text, model, nls): the same elements but Q, W, WW, IW and the ISO year (ORA-01820).
// Numbers may be shorter than their element, any punctuation matches any punctuation, names match
// in any case and MON and MONTH (DY and DAY) accept either form; trailing elements missing from
// the text default (day 1, time 00:00:00; year and month to the current ones). FX asks for exact
// punctuation, quoted text and digit counts (FM lifts the last) and for the whole model.
double parseDate(std::string_view text, std::string_view model, const NlsSettings& nls);
// True when the model holds date elements only, so TO_CHAR(x, model) formats a date.
bool isDateFormatModel(std::string_view model);

// TRUNC(date, unit) and ROUND(date, unit) for units YYYY/YEAR/Y..., Q, MM/MON/MONTH, DD, HH, MI.
double truncateDate(double dayCount, std::string_view unit);
double roundDate(double dayCount, std::string_view unit);

// Calendar fields of a day count and back; ORA-01841 outside years 1 to 9999.
CivilTime dateFields(double dayCount);
double dayCountOf(const CivilTime& t);

} // namespace oracle
