#pragma once
// Times of reads: milliseconds since 1970-01-01 UTC, and as the station's day counts.
#include <cstdint>

namespace wtclient {

std::int64_t nowMilliseconds();

// Local time as days since 1899-12-30, the time of day as the fraction.
double dayCount(std::int64_t milliseconds);

} // namespace wtclient
