#include "CivilTime.h"

#include <cmath>
#include <ctime>

namespace oracle {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569; // 1970-01-01 as a day count
constexpr long long kUnixEpochJulianDay = 2440588; // 1970-01-01 as a Julian day number

long long floorMod(long long a, long long b)
{
    return (a % b + b) % b;
}
} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return days[month - 1];
}

std::optional<double> toDayCount(const CivilTime& t)
{
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1
        || t.day > daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0
        || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    const long long days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day))
        + kEpochOffset;
    const double fraction = (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
    return static_cast<double>(days) + fraction;
}

CivilTime fromDayCount(double days)
{
    long long totalSeconds = std::llround(days * 86400.0);
    long long dayPart = totalSeconds / 86400;
    long long secondOfDay = totalSeconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --dayPart;
    }
    CivilTime t;
    civilFromDays(dayPart - kEpochOffset, t.year, t.month, t.day);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

int dayOfYear(int year, int month, int day)
{
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day))
                            - daysFromCivil(year, 1, 1))
        + 1;
}

int dayOfWeek(int year, int month, int day)
{
    // 1970-01-01 was a Thursday.
    return static_cast<int>(
        floorMod(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + 4, 7));
}

long long julianDay(int year, int month, int day)
{
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochJulianDay;
}

void dateOfJulianDay(long long julianDay, int& year, int& month, int& day)
{
    civilFromDays(julianDay - kUnixEpochJulianDay, year, month, day);
}

IsoWeek isoWeek(int year, int month, int day)
{
    // The week belongs to the year of its Thursday.
    const int mondayBased = (dayOfWeek(year, month, day) + 6) % 7;
    const long long thursday = julianDay(year, month, day) - mondayBased + 3;
    int y = 0, m = 0, d = 0;
    dateOfJulianDay(thursday, y, m, d);
    return {y, (dayOfYear(y, m, d) - 1) / 7 + 1};
}

double localNowDayCount()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CivilTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec > 59 ? 59 : local.tm_sec};
    return *toDayCount(t);
}

} // namespace oracle
