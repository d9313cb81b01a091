#pragma once
// Dates and times as text under the process format settings.
#include "DateTime.h"

#include <QString>

// The date-time by a format whose letters are read without regard to case:
//   d dd          day without / with a leading zero; ddd dddd short / long day name;
//                 ddddd the short date format; dddddd the same (there is no long date format)
//   m mm          month; mmm mmmm short / long month name; right after an hour (h, hh) m and
//                 mm are minutes, as in "hh:mm:ss" and "ddmmyyyy_hhmmss"
//   yy yyyy       two- / four-digit year
//   h hh          hour (of 12 when the format holds am/pm, a/p or ampm)
//   n nn          minute;  s ss  second;  z zzz  millisecond
//   t tt          the long time format without / with its seconds
//   c             the short date format, then a blank and the long time format unless the time is 0
//   am/pm a/p     12-hour marker in the case written; ampm the locale's marker
//   "x" 'x'       literal text; any other character ("/", ":", "_", "-") is written as it stands
// Day and month names are the system locale's. Throws EConvertError for a day count outside the
// years 1 to 9999.
// Examples: "dd/mm/yyyy hh:nn:ss" -> 05/03/2026 14:07:09; "DDMMYY_HH_NN_SS" -> 050326_14_07_09.
QString formatDateTime(const QString& format, TDateTime value);

// formatDateTime("c"): how dates become text where no format is given.
QString dateTimeToStr(TDateTime value);
// The short date format alone.
QString dateToStr(TDateTime value);
