#pragma once
// Day counts (days since 1899-12-30, fraction = time of day) to calendar fields and back.
#include <optional>

namespace oracle {

struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Nullopt for an impossible date (month 13, 31 April, 29 February of a common year ...).
std::optional<double> toDayCount(const CivilTime& t);
// Rounds to the nearest second, as Oracle's DATE holds whole seconds.
CivilTime fromDayCount(double days);
bool isLeapYear(int year);
int daysInMonth(int year, int month);
// Day of the year, 1 to 366.
int dayOfYear(int year, int month, int day);
// Day of the week, 0 for Sunday to 6 for Saturday.
int dayOfWeek(int year, int month, int day);
// Julian day number: days since 1 January 4712 BC, as Oracle's J counts them.
long long julianDay(int year, int month, int day);
// The calendar date of a Julian day number.
void dateOfJulianDay(long long julianDay, int& year, int& month, int& day);

struct IsoWeek {
    int year; // the ISO year, which differs from the calendar year around New Year
    int week; // 1 to 53; week 1 holds the year's first Thursday
};
IsoWeek isoWeek(int year, int month, int day);

// The local wall clock as a day count, to the second.
double localNowDayCount();

} // namespace oracle
