#pragma once
// What the format model tests share: dates given by their calendar parts, dates shown as text a
// failure message can print, and the ORA code an action raises.
#include "CivilTime.h"
#include "Error.h"

#include <cstdio>
#include <optional>
#include <string>

inline double dayCount(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *oracle::toDayCount(oracle::CivilTime{year, month, day, hour, minute, second});
}

inline std::string civilText(double days)
{
    const oracle::CivilTime t = oracle::fromDayCount(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// The ORA code an action raises, or nullopt when it raises none.
template <typename Action>
std::optional<int> oraCodeOf(Action action)
{
    try {
        action();
    } catch (const oracle::Error& e) {
        return e.code();
    }
    return std::nullopt;
}
