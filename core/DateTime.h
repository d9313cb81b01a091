#pragma once
// TDateTime: how the whole system holds a date and time. A day count since 30 December 1899 whose
// fraction is the time of day, the form in which the database binds and returns dates. Before
// that day the count is negative and the time is still the fraction's absolute value
// (-1.25 is 29 December 1899, 06:00).
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <utility>

using TDateTime = double;

// The calendar day and the time of day, to the millisecond, with no time zone involved.
// Throws EConvertError for a count outside the years 1 to 9999 (or not a number).
std::pair<QDate, QTime> decodeDateTime(TDateTime value);
// The day of the value, at midnight (the time of day dropped).
TDateTime dateOf(TDateTime value);
// An invalid date gives 0; an invalid time counts as midnight.
TDateTime encodeDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// As decodeDateTime, as local time.
QDateTime toQDateTime(TDateTime value);
// The local date and time of the value.
TDateTime toTDateTime(const QDateTime& value);
// The local clock.
TDateTime currentDateTime();
