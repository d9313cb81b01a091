#include "DateFormatModels.h"

#include "DateModelTokens.h"
#include "Error.h"
#include "FormatModelText.h"
#include "Utf8Text.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace oracle {

namespace {

using model_text::trimBlanks;
using model_text::upper;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

Error yearOutOfRange() { return Error(1841, "(full) year must be between -4713 and +9999, and not be 0"); }

// ---- TO_CHAR

// The number a number element shows; YYY, YY, Y and their ISO forms keep the last digits.
long long numberOf(const DateToken& token, const CivilTime& t)
{
    const auto lastDigits = [&](int year) { return token.width < 4 ? year % widthModulus(token) : year; };
    switch (token.element) {
    case DateElement::Year:
    case DateElement::RoundYear: return lastDigits(t.year);
    case DateElement::ShortRoundYear: return t.year % 100;
    case DateElement::IsoYear: return lastDigits(isoWeek(t.year, t.month, t.day).year);
    case DateElement::Quarter: return (t.month - 1) / 3 + 1;
    case DateElement::Month: return t.month;
    case DateElement::WeekOfYear: return (dayOfYear(t.year, t.month, t.day) - 1) / 7 + 1;
    case DateElement::IsoWeek: return isoWeek(t.year, t.month, t.day).week;
    case DateElement::WeekOfMonth: return (t.day - 1) / 7 + 1;
    case DateElement::DayOfYear: return dayOfYear(t.year, t.month, t.day);
    case DateElement::Day: return t.day;
    // Brazil's territory counts the week from Sunday.
    case DateElement::DayOfWeek: return dayOfWeek(t.year, t.month, t.day) + 1;
    case DateElement::Julian: return julianDay(t.year, t.month, t.day);
    case DateElement::Hour24: return t.hour;
    case DateElement::Hour12: return t.hour % 12 == 0 ? 12 : t.hour % 12;
    case DateElement::Minute: return t.minute;
    case DateElement::Second: return t.second;
    default: return t.hour * 3600 + t.minute * 60 + t.second;
    }
}

// Names follow the case of the element's first two letters: DAY, Day, day (and dAY) give
// MONDAY, Monday, monday.
CaseMode caseOfSpelling(std::string_view spelling)
{
    if (lower(spelling[0]) == spelling[0])
        return CaseMode::Lower;
    return upper(spelling[1]) == spelling[1] ? CaseMode::Upper : CaseMode::Initial;
}

std::string nameText(const DateToken& token, const CivilTime& t, const DateNames& names, bool fillMode)
{
    const int weekday = dayOfWeek(t.year, t.month, t.day);
    std::string_view name;
    size_t width = 0;
    switch (token.element) {
    case DateElement::MonthName:
        name = names.months[t.month - 1];
        width = widestName(names.months);
        break;
    case DateElement::MonthAbbreviation: name = names.monthAbbreviations[t.month - 1]; break;
    case DateElement::DayName:
        name = names.days[weekday];
        width = widestName(names.days);
        break;
    default: name = names.dayAbbreviations[weekday]; break;
    }
    std::string text = mapCase(name, caseOfSpelling(token.text));
    const auto length = static_cast<size_t>(countChars(text));
    if (!fillMode && width > length)
        text.append(width - length, ' ');
    return text;
}

// AM, PM, A.M. or P.M., in the case in which the model spells it.
std::string meridianText(std::string_view spelling, bool afternoon)
{
    std::string text = spelling.size() == 4 ? (afternoon ? "P.M." : "A.M.") : (afternoon ? "PM" : "AM");
    if (lower(spelling[0]) == spelling[0])
        std::transform(text.begin(), text.end(), text.begin(), lower);
    return text;
}

// ---- Date units of TRUNC and ROUND, from the largest to the smallest.

enum class DateUnit { Year, Quarter, Month, Day, Hour, Minute };

DateUnit parseDateUnit(std::string_view unit)
{
    static constexpr std::array<std::pair<std::string_view, DateUnit>, 21> kUnits{{
        {"SYYYY", DateUnit::Year}, {"YYYY", DateUnit::Year}, {"YEAR", DateUnit::Year}, {"SYEAR", DateUnit::Year},
        {"YYY", DateUnit::Year}, {"YY", DateUnit::Year}, {"Y", DateUnit::Year}, {"RRRR", DateUnit::Year},
        {"RR", DateUnit::Year}, {"Q", DateUnit::Quarter}, {"MONTH", DateUnit::Month}, {"MON", DateUnit::Month},
        {"MM", DateUnit::Month}, {"RM", DateUnit::Month}, {"DD", DateUnit::Day}, {"DDD", DateUnit::Day},
        {"J", DateUnit::Day}, {"HH", DateUnit::Hour}, {"HH12", DateUnit::Hour}, {"HH24", DateUnit::Hour},
        {"MI", DateUnit::Minute},
    }};
    std::string name(trimBlanks(unit));
    std::transform(name.begin(), name.end(), name.begin(), upper);
    const auto match = std::find_if(kUnits.begin(), kUnits.end(), [&](const auto& u) { return u.first == name; });
    if (match == kUnits.end())
        throw Error(1821, "date format not recognized");
    return match->second;
}

CivilTime unitStart(CivilTime t, DateUnit unit)
{
    if (unit == DateUnit::Year)
        t.month = 1;
    if (unit == DateUnit::Quarter)
        t.month = (t.month - 1) / 3 * 3 + 1;
    if (unit <= DateUnit::Month)
        t.day = 1;
    if (unit <= DateUnit::Day)
        t.hour = 0;
    if (unit <= DateUnit::Hour)
        t.minute = 0;
    t.second = 0;
    return t;
}

double nextUnitStart(CivilTime start, DateUnit unit)
{
    switch (unit) {
    case DateUnit::Year: ++start.year; return dayCountOf(start);
    case DateUnit::Quarter:
    case DateUnit::Month: {
        const int months = start.month - 1 + (unit == DateUnit::Quarter ? 3 : 1);
        start.year += months / 12;
        start.month = months % 12 + 1;
        return dayCountOf(start);
    }
    default: {
        const int seconds = unit == DateUnit::Day ? 86400 : unit == DateUnit::Hour ? 3600 : 60;
        return dayCountOf(fromDayCount(dayCountOf(start) + seconds / 86400.0));
    }
    }
}

// Whether ROUND goes up to the next unit: from the 16th of the month, July, noon, half past.
bool pastMidpoint(const CivilTime& t, DateUnit unit)
{
    switch (unit) {
    case DateUnit::Year: return t.month >= 7;
    case DateUnit::Quarter: return (t.month - 1) % 3 == 2 || ((t.month - 1) % 3 == 1 && t.day >= 16);
    case DateUnit::Month: return t.day >= 16;
    case DateUnit::Day: return t.hour >= 12;
    case DateUnit::Hour: return t.minute >= 30;
    default: return t.second >= 30;
    }
}

} // namespace

std::string formatDate(double dayCount, std::string_view model, const NlsSettings& nls)
{
    const std::vector<DateToken> tokens = tokenizeDateModel(model);
    const CivilTime t = dateFields(dayCount);
    const DateNames& names = dateNames(nls.dateLanguage);
    std::string text;
    bool fillMode = false;
    for (const DateToken& token : tokens) {
        if (token.element == DateElement::FillMode) {
            fillMode = !fillMode;
        } else if (token.element == DateElement::Separator || token.element == DateElement::Quoted) {
            text += token.text;
        } else if (token.element == DateElement::Meridian) {
            text += meridianText(token.text, t.hour >= 12);
        } else if (isNumberElement(token.element)) {
            const std::string digits = std::to_string(numberOf(token, t));
            if (!fillMode && digits.size() < static_cast<size_t>(token.width))
                text.append(static_cast<size_t>(token.width) - digits.size(), '0');
            text += digits;
        } else if (token.element != DateElement::FormatExact) {
            text += nameText(token, t, names, fillMode);
        }
    }
    return text;
}

bool isDateFormatModel(std::string_view model)
{
    try {
        const std::vector<DateToken> tokens = tokenizeDateModel(model);
        return std::any_of(tokens.begin(), tokens.end(), [](const DateToken& t) { return isDateElement(t.element); });
    } catch (const Error&) {
        return false;
    }
}

double truncateDate(double dayCount, std::string_view unit)
{
    const DateUnit u = parseDateUnit(unit);
    return dayCountOf(unitStart(dateFields(dayCount), u));
}

double roundDate(double dayCount, std::string_view unit)
{
    const DateUnit u = parseDateUnit(unit);
    const CivilTime t = dateFields(dayCount);
    const CivilTime start = unitStart(t, u);
    return pastMidpoint(t, u) ? nextUnitStart(start, u) : dayCountOf(start);
}

double dayCountOf(const CivilTime& t)
{
    const auto days = toDayCount(t);
    if (!days)
        throw yearOutOfRange();
    return *days;
}

CivilTime dateFields(double dayCount)
{
    static const double first = *toDayCount(CivilTime{1, 1, 1, 0, 0, 0});
    static const double last = *toDayCount(CivilTime{9999, 12, 31, 23, 59, 59});
    if (!(dayCount >= first && dayCount < last + 0.5 / 86400))
        throw yearOutOfRange();
    return fromDayCount(dayCount);
}

} // namespace oracle
