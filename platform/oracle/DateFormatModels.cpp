#include "DateFormatModels.h"

#include "Error.h"
#include "FormatModelText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace oracle {

namespace {

using model_text::isDigit;
using model_text::kBlanks;
using model_text::startsWithIgnoringCase;
using model_text::trimBlanks;
using model_text::upper;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }
bool isAsciiAlphanumeric(char c) { return isDigit(c) || (upper(c) >= 'A' && upper(c) <= 'Z'); }
// Blanks and ASCII punctuation: what TO_DATE lets stand for any separator of the model.
bool isSeparator(char c) { return static_cast<unsigned char>(c) < 0x80 && !isAsciiAlphanumeric(c); }

Error unrecognizedDateModel() { return Error(1821, "date format not recognized"); }
Error yearOutOfRange() { return Error(1841, "(full) year must be between -4713 and +9999, and not be 0"); }

double dayCountOf(const CivilTime& t)
{
    const auto days = toDayCount(t);
    if (!days)
        throw yearOutOfRange();
    return *days;
}

// ---- Date format models

enum class DateElement {
    FillMode, Separator, Quoted, Meridian,
    Year, ShortYear, RoundYear, ShortRoundYear, Month, Day, Hour24, Hour12, Minute, Second
};

struct DateToken {
    DateElement element;
    std::string text; // separator or quoted text; the model's spelling for elements
};

struct ElementName {
    std::string_view name;
    DateElement element;
};

// Longer names first, so that HH24 is not read as HH followed by 24.
constexpr std::array kDateElementNames{
    ElementName{"HH24", DateElement::Hour24}, ElementName{"HH12", DateElement::Hour12},
    ElementName{"HH", DateElement::Hour12},   ElementName{"YYYY", DateElement::Year},
    ElementName{"RRRR", DateElement::RoundYear}, ElementName{"YY", DateElement::ShortYear},
    ElementName{"RR", DateElement::ShortRoundYear}, ElementName{"MM", DateElement::Month},
    ElementName{"MI", DateElement::Minute},   ElementName{"DD", DateElement::Day},
    ElementName{"SS", DateElement::Second},   ElementName{"A.M.", DateElement::Meridian},
    ElementName{"P.M.", DateElement::Meridian}, ElementName{"AM", DateElement::Meridian},
    ElementName{"PM", DateElement::Meridian}, ElementName{"FM", DateElement::FillMode},
};

std::vector<DateToken> tokenizeDateModel(std::string_view model)
{
    std::vector<DateToken> tokens;
    size_t i = 0;
    while (i < model.size()) {
        if (model[i] == '"') {
            const size_t close = model.find('"', i + 1);
            if (close == std::string_view::npos)
                throw unrecognizedDateModel();
            tokens.push_back({DateElement::Quoted, std::string(model.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (!isAsciiAlphanumeric(model[i])) {
            tokens.push_back({DateElement::Separator, std::string(1, model[i])});
            ++i;
        } else {
            const auto match = std::find_if(kDateElementNames.begin(), kDateElementNames.end(), [&](const ElementName& e) {
                return startsWithIgnoringCase(model.substr(i), e.name);
            });
            if (match == kDateElementNames.end())
                throw unrecognizedDateModel();
            tokens.push_back({match->element, std::string(model.substr(i, match->name.size()))});
            i += match->name.size();
        }
    }
    return tokens;
}

struct DateField {
    int value;
    size_t width;
};

DateField dateField(DateElement element, const CivilTime& t)
{
    switch (element) {
    case DateElement::Year:
    case DateElement::RoundYear: return {t.year, 4};
    case DateElement::ShortYear:
    case DateElement::ShortRoundYear: return {t.year % 100, 2};
    case DateElement::Month: return {t.month, 2};
    case DateElement::Day: return {t.day, 2};
    case DateElement::Hour24: return {t.hour, 2};
    case DateElement::Hour12: return {t.hour % 12 == 0 ? 12 : t.hour % 12, 2};
    case DateElement::Minute: return {t.minute, 2};
    default: return {t.second, 2};
    }
}

// AM, PM, A.M. or P.M., in the case in which the model spells it.
std::string meridianText(std::string_view spelling, bool afternoon)
{
    std::string text = spelling.size() == 4 ? (afternoon ? "P.M." : "A.M.") : (afternoon ? "PM" : "AM");
    if (lower(spelling[0]) == spelling[0])
        std::transform(text.begin(), text.end(), text.begin(), lower);
    return text;
}

struct ParsedDate {
    std::optional<int> year, month, day, hour, minute, second;
    std::optional<bool> afternoon;
};

class DateTextReader {
public:
    explicit DateTextReader(std::string_view text) : text_(text) {}

    bool onlyBlanksLeft() const { return text_.find_first_not_of(kBlanks, pos_) == std::string_view::npos; }
    bool atEnd() const { return pos_ == text_.size(); }

    template <typename Predicate>
    void skip(Predicate predicate)
    {
        while (pos_ < text_.size() && predicate(text_[pos_]))
            ++pos_;
    }

    bool consume(std::string_view expected)
    {
        if (!startsWithIgnoringCase(text_.substr(pos_), expected))
            return false;
        pos_ += expected.size();
        return true;
    }

    // Up to maxDigits digits; digitsRead tells how many there were.
    int number(size_t maxDigits, size_t& digitsRead)
    {
        int value = 0;
        digitsRead = 0;
        while (digitsRead < maxDigits && pos_ < text_.size() && isDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digitsRead;
        }
        if (digitsRead == 0)
            throw Error(1858, "a non-numeric character was found where a numeric was expected");
        return value;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

int checkedField(int value, int low, int high, int code, const char* message)
{
    if (value < low || value > high)
        throw Error(code, message);
    return value;
}

void readDateField(DateElement element, DateTextReader& reader, ParsedDate& p)
{
    size_t digits = 0;
    const bool fourDigits = element == DateElement::Year || element == DateElement::RoundYear;
    const int v = reader.number(fourDigits ? 4 : 2, digits);
    const int roundYear = v < 50 ? 2000 + v : 1900 + v;
    switch (element) {
    case DateElement::Year: p.year = v; break;
    case DateElement::RoundYear: p.year = digits <= 2 ? roundYear : v; break;
    case DateElement::ShortYear: p.year = 2000 + v; break;
    case DateElement::ShortRoundYear: p.year = roundYear; break;
    case DateElement::Month: p.month = checkedField(v, 1, 12, 1843, "not a valid month"); break;
    case DateElement::Day:
        p.day = checkedField(v, 1, 31, 1847, "day of month must be between 1 and last day of month");
        break;
    case DateElement::Hour24: p.hour = checkedField(v, 0, 23, 1850, "hour must be between 0 and 23"); break;
    case DateElement::Hour12: p.hour = checkedField(v, 1, 12, 1849, "hour must be between 1 and 12"); break;
    case DateElement::Minute: p.minute = checkedField(v, 0, 59, 1851, "minutes must be between 0 and 59"); break;
    default: p.second = checkedField(v, 0, 59, 1852, "seconds must be between 0 and 59"); break;
    }
    if (p.year && *p.year == 0)
        throw yearOutOfRange();
}

double assembleDate(const ParsedDate& p)
{
    CivilTime t;
    if (!p.year || !p.month) {
        const CivilTime now = fromDayCount(localNowDayCount());
        t.year = p.year.value_or(now.year);
        t.month = p.month.value_or(now.month);
    } else {
        t.year = *p.year;
        t.month = *p.month;
    }
    t.day = p.day.value_or(1);
    if (t.day > daysInMonth(t.year, t.month))
        throw Error(1839, "date not valid for month specified");
    t.hour = p.hour.value_or(0);
    if (p.afternoon)
        t.hour = t.hour % 12 + (*p.afternoon ? 12 : 0);
    t.minute = p.minute.value_or(0);
    t.second = p.second.value_or(0);
    return dayCountOf(t);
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
        throw unrecognizedDateModel();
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

std::string formatDate(double dayCount, std::string_view model, const NlsSettings&)
{
    const std::vector<DateToken> tokens = tokenizeDateModel(model);
    const CivilTime t = dateFields(dayCount);
    std::string text;
    bool fillMode = false;
    for (const DateToken& token : tokens) {
        switch (token.element) {
        case DateElement::FillMode: fillMode = !fillMode; break;
        case DateElement::Separator:
        case DateElement::Quoted: text += token.text; break;
        case DateElement::Meridian: text += meridianText(token.text, t.hour >= 12); break;
        default: {
            const DateField field = dateField(token.element, t);
            const std::string digits = std::to_string(field.value);
            if (!fillMode && digits.size() < field.width)
                text.append(field.width - digits.size(), '0');
            text += digits;
        }
        }
    }
    return text;
}

double parseDate(std::string_view text, std::string_view model)
{
    const std::vector<DateToken> tokens = tokenizeDateModel(model);
    DateTextReader reader(text);
    ParsedDate parsed;
    for (const DateToken& token : tokens) {
        if (reader.onlyBlanksLeft())
            break;
        switch (token.element) {
        case DateElement::FillMode: break;
        case DateElement::Separator: reader.skip(isSeparator); break;
        case DateElement::Quoted:
            reader.skip(isBlank);
            if (!reader.consume(token.text))
                throw Error(1861, "literal does not match format string");
            break;
        case DateElement::Meridian:
            reader.skip(isBlank);
            if (reader.consume("AM") || reader.consume("A.M."))
                parsed.afternoon = false;
            else if (reader.consume("PM") || reader.consume("P.M."))
                parsed.afternoon = true;
            else
                throw Error(1855, "AM/A.M. or PM/P.M. required");
            break;
        default:
            reader.skip(isSeparator);
            readDateField(token.element, reader, parsed);
        }
    }
    reader.skip(isBlank);
    if (!reader.atEnd())
        throw Error(1830, "date format picture ends before converting entire input string");
    return assembleDate(parsed);
}

bool isDateFormatModel(std::string_view model)
{
    try {
        const std::vector<DateToken> tokens = tokenizeDateModel(model);
        return std::any_of(tokens.begin(), tokens.end(), [](const DateToken& t) {
            return t.element != DateElement::FillMode && t.element != DateElement::Separator
                && t.element != DateElement::Quoted;
        });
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

CivilTime dateFields(double dayCount)
{
    static const double first = *toDayCount(CivilTime{1, 1, 1, 0, 0, 0});
    static const double last = *toDayCount(CivilTime{9999, 12, 31, 23, 59, 59});
    if (!(dayCount >= first && dayCount < last + 0.5 / 86400))
        throw yearOutOfRange();
    return fromDayCount(dayCount);
}

} // namespace oracle
