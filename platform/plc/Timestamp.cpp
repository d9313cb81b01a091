/*
 * Supplies the current time in milliseconds and turns such a value into a local day count.
 */
#include "Timestamp.h"

#include <chrono>
#include <ctime>

namespace wtclient {

namespace {

constexpr double unixEpochDay = 25569.0; // 1970-01-01 counted from 1899-12-30
constexpr double millisecondsPerDay = 86'400'000.0;

} // namespace

std::int64_t nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double dayCount(std::int64_t milliseconds)
{
    // Floor division keeps times before 1970 on the right second.
    std::int64_t seconds = milliseconds / 1000;
    // Integer division rounds toward zero: -1500 gives -1 with remainder -500, so one more is
    // taken off to reach -2.
    if (milliseconds % 1000 < 0)
        --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset in seconds for that moment, daylight saving included. At UTC+1, 0
    // becomes 3,600,000 ms, or about day 25569.0417.
    const double localMilliseconds = static_cast<double>(milliseconds) + local.tm_gmtoff * 1000.0;
    return unixEpochDay + localMilliseconds / millisecondsPerDay;
}

} // namespace wtclient
