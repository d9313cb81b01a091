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
// The local wall clock as a day count, to the second.
double localNowDayCount();

} // namespace oracle
