// TO_DATE: text read through a date format model (declared in DateFormatModels.h).
#include "DateFormatModels.h"

#include "DateModelTokens.h"
#include "Error.h"
#include "FormatModelText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace oracle {

namespace {

using model_text::isAsciiAlphanumeric;
using model_text::isDigit;
using model_text::kBlanks;
using model_text::startsWithIgnoringCase;

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }
// Blanks and ASCII punctuation: what TO_DATE lets stand for any separator of the model.
bool isSeparator(char c) { return static_cast<unsigned char>(c) < 0x80 && !isAsciiAlphanumeric(c); }

// ---- What the model may ask of a text

// What a model element sets: Oracle names the field when two elements set it, as YYYY and RR.
enum class Field { Year, Month, DayOfWeek, Hour, Other };

Field fieldOf(DateElement e)
{
    switch (e) {
    case DateElement::Year:
    case DateElement::RoundYear:
    case DateElement::ShortRoundYear: return Field::Year;
    case DateElement::Month:
    case DateElement::MonthName:
    case DateElement::MonthAbbreviation: return Field::Month;
    case DateElement::DayOfWeek:
    case DateElement::DayName:
    case DateElement::DayAbbreviation: return Field::DayOfWeek;
    case DateElement::Hour24:
    case DateElement::Hour12: return Field::Hour;
    default: return Field::Other;
    }
}

Error setTwice(Field field)
{
    switch (field) {
    case Field::Year: return Error(1812, "year may only be specified once");
    case Field::Month: return Error(1816, "month may only be specified once");
    case Field::DayOfWeek: return Error(1817, "day of week may only be specified once");
    case Field::Hour: return Error(1813, "hour may only be specified once");
    default: return Error(1810, "format code appears twice");
    }
}

void checkInputModel(const std::vector<DateToken>& tokens)
{
    const auto has = [&](DateElement e) {
        return std::any_of(tokens.begin(), tokens.end(), [&](const DateToken& t) { return t.element == e; });
    };
    for (auto a = tokens.begin(); a != tokens.end(); ++a) {
        switch (a->element) {
        case DateElement::IsoYear:
        case DateElement::Quarter:
        case DateElement::WeekOfYear:
        case DateElement::IsoWeek:
        case DateElement::WeekOfMonth: throw Error(1820, "format code cannot appear in date input format");
        default: break;
        }
        if (!isDateElement(a->element))
            continue;
        for (auto b = a + 1; b != tokens.end(); ++b) {
            const Field field = fieldOf(a->element);
            if (b->element == a->element || (field != Field::Other && fieldOf(b->element) == field))
                throw setTwice(field);
        }
    }
    if (has(DateElement::Hour24) && has(DateElement::Meridian))
        throw Error(1818, "'HH24' precludes use of meridian indicator");
    if (has(DateElement::Julian) && has(DateElement::DayOfYear))
        throw Error(1811, "Julian date precludes use of day of year");
}

// ---- Reading the text

struct ParsedDate {
    std::optional<int> year, month, day, hour, minute, second;
    std::optional<int> dayOfYear, dayOfWeek, secondOfDay;
    std::optional<long long> julian;
    std::optional<bool> afternoon;
};

class DateTextReader {
public:
    explicit DateTextReader(std::string_view text) : text_(text) {}

    bool onlyBlanksLeft() const { return text_.find_first_not_of(kBlanks, pos_) == std::string_view::npos; }
    bool atEnd() const { return pos_ == text_.size(); }
    std::string_view rest() const { return text_.substr(pos_); }
    void advance(size_t bytes) { pos_ += bytes; }

    template <typename Predicate>
    void skip(Predicate predicate)
    {
        while (pos_ < text_.size() && predicate(text_[pos_]))
            ++pos_;
    }

    bool consume(std::string_view expected)
    {
        if (!startsWithIgnoringCase(rest(), expected))
            return false;
        pos_ += expected.size();
        return true;
    }

    // Up to maxDigits digits; digitsRead tells how many there were.
    long long number(size_t maxDigits, size_t& digitsRead)
    {
        long long value = 0;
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

int checkedField(long long value, int low, int high, int code, const char* message)
{
    if (value < low || value > high)
        throw Error(code, message);
    return static_cast<int>(value);
}

int currentYear()
{
    return fromDayCount(localNowDayCount()).year;
}

void readNumber(const DateToken& token, long long v, size_t digits, ParsedDate& p)
{
    const auto roundYear = [&] { return static_cast<int>(v < 50 ? 2000 + v : 1900 + v); };
    switch (token.element) {
    case DateElement::Year:
        // YYY, YY and Y take the other digits from the current year.
        p.year = static_cast<int>(token.width == 4 ? v : currentYear() / widthModulus(token) * widthModulus(token) + v);
        break;
    case DateElement::RoundYear: p.year = digits <= 2 ? roundYear() : static_cast<int>(v); break;
    case DateElement::ShortRoundYear: p.year = roundYear(); break;
    case DateElement::Month: p.month = checkedField(v, 1, 12, 1843, "not a valid month"); break;
    case DateElement::Day:
        p.day = checkedField(v, 1, 31, 1847, "day of month must be between 1 and last day of month");
        break;
    case DateElement::DayOfYear:
        p.dayOfYear = checkedField(v, 1, 366, 1848, "day of year must be between 1 and 365 (366 for leap year)");
        break;
    case DateElement::DayOfWeek: p.dayOfWeek = checkedField(v, 1, 7, 1846, "not a valid day of the week") - 1; break;
    case DateElement::Julian:
        checkedField(v, 1, 5373484, 1854, "julian date must be between 1 and 5373484");
        p.julian = v;
        break;
    case DateElement::Hour24: p.hour = checkedField(v, 0, 23, 1850, "hour must be between 0 and 23"); break;
    case DateElement::Hour12: p.hour = checkedField(v, 1, 12, 1849, "hour must be between 1 and 12"); break;
    case DateElement::Minute: p.minute = checkedField(v, 0, 59, 1851, "minutes must be between 0 and 59"); break;
    case DateElement::Second: p.second = checkedField(v, 0, 59, 1852, "seconds must be between 0 and 59"); break;
    default:
        p.secondOfDay = checkedField(v, 0, 86399, 1853, "seconds in day must be between 0 and 86399");
        break;
    }
}

// A month or day name, full or abbreviated whichever the element, in the date language.
void readName(DateElement element, DateTextReader& reader, const DateNames& names, ParsedDate& p)
{
    const bool month = element == DateElement::MonthName || element == DateElement::MonthAbbreviation;
    const auto full = month ? matchName(reader.rest(), names.months) : matchName(reader.rest(), names.days);
    const auto abbreviated =
        month ? matchName(reader.rest(), names.monthAbbreviations) : matchName(reader.rest(), names.dayAbbreviations);
    const auto match = full ? full : abbreviated;
    if (!match)
        throw month ? Error(1843, "not a valid month") : Error(1846, "not a valid day of the week");
    reader.advance(match->length);
    if (month)
        p.month = match->index + 1;
    else
        p.dayOfWeek = match->index;
}

void readMeridian(DateTextReader& reader, ParsedDate& p)
{
    if (reader.consume("AM") || reader.consume("A.M."))
        p.afternoon = false;
    else if (reader.consume("PM") || reader.consume("P.M."))
        p.afternoon = true;
    else
        throw Error(1855, "AM/A.M. or PM/P.M. required");
}

// ---- The date the fields make

void checkAgrees(const std::optional<int>& given, int derived, int code, const char* message)
{
    if (given && *given != derived)
        throw Error(code, message);
}

CivilTime assembleDate(const ParsedDate& p)
{
    const CivilTime now = fromDayCount(localNowDayCount());
    CivilTime t;
    t.year = p.year.value_or(now.year);
    t.month = p.month.value_or(now.month);
    t.day = p.day.value_or(1);
    if (p.julian) {
        dateOfJulianDay(*p.julian, t.year, t.month, t.day);
        checkAgrees(p.year, t.year, 1831, "year conflicts with Julian date");
        checkAgrees(p.month, t.month, 1833, "month conflicts with Julian date");
        checkAgrees(p.day, t.day, 1834, "day of month conflicts with Julian date");
    } else if (p.dayOfYear) {
        if (*p.dayOfYear > (isLeapYear(t.year) ? 366 : 365))
            throw Error(1848, "day of year must be between 1 and 365 (366 for leap year)");
        dateOfJulianDay(julianDay(t.year, 1, 1) + *p.dayOfYear - 1, t.year, t.month, t.day);
        checkAgrees(p.month, t.month, 1833, "month conflicts with Julian date");
        checkAgrees(p.day, t.day, 1834, "day of month conflicts with Julian date");
    } else if (t.day > daysInMonth(t.year, t.month)) {
        throw Error(1839, "date not valid for month specified");
    }
    if (p.dayOfWeek && t.year >= 1 && t.year <= 9999)
        checkAgrees(p.dayOfWeek, dayOfWeek(t.year, t.month, t.day), 1835, "day of week conflicts with Julian date");
    t.hour = p.hour.value_or(0);
    if (p.afternoon)
        t.hour = t.hour % 12 + (*p.afternoon ? 12 : 0);
    t.minute = p.minute.value_or(0);
    t.second = p.second.value_or(0);
    if (p.secondOfDay) {
        checkAgrees(p.hour, *p.secondOfDay / 3600, 1836, "hour conflicts with seconds in day");
        checkAgrees(p.minute, *p.secondOfDay / 60 % 60, 1837, "minutes of hour conflicts with seconds in day");
        checkAgrees(p.second, *p.secondOfDay % 60, 1838, "seconds of minute conflicts with seconds in day");
        t.hour = *p.secondOfDay / 3600;
        t.minute = *p.secondOfDay / 60 % 60;
        t.second = *p.secondOfDay % 60;
    }
    return t;
}

} // namespace

double parseDate(std::string_view text, std::string_view model, const NlsSettings& nls)
{
    const std::vector<DateToken> tokens = tokenizeDateModel(model);
    checkInputModel(tokens);
    const DateNames& names = dateNames(nls.dateLanguage);
    DateTextReader reader(text);
    ParsedDate parsed;
    bool fillMode = false, exact = false;
    for (const DateToken& token : tokens) {
        if (token.element == DateElement::FillMode) {
            fillMode = !fillMode;
            continue;
        }
        if (token.element == DateElement::FormatExact) {
            exact = !exact;
            continue;
        }
        if (exact && reader.atEnd())
            throw Error(1840, "input value not long enough for date format");
        if (!exact && reader.onlyBlanksLeft())
            break;
        if (token.element == DateElement::Separator) {
            if (!exact)
                reader.skip(isSeparator);
            else if (!reader.consume(token.text))
                throw Error(1861, "literal does not match format string");
            continue;
        }
        // Punctuation before a number stands for omitted separators; before words only blanks go.
        if (!exact)
            reader.skip(isNumberElement(token.element) ? isSeparator : isBlank);
        if (token.element == DateElement::Quoted) {
            if (!reader.consume(token.text))
                throw Error(1861, "literal does not match format string");
        } else if (token.element == DateElement::Meridian) {
            readMeridian(reader, parsed);
        } else if (isNumberElement(token.element)) {
            size_t digits = 0;
            const long long v = reader.number(static_cast<size_t>(token.width), digits);
            if (exact && !fillMode && digits < static_cast<size_t>(token.width))
                throw Error(1862, "the numeric value does not match the length of the format item");
            readNumber(token, v, digits, parsed);
        } else {
            readName(token.element, reader, names, parsed);
        }
    }
    reader.skip(isBlank);
    if (!reader.atEnd())
        throw Error(1830, "date format picture ends before converting entire input string");
    return dayCountOf(assembleDate(parsed));
}

} // namespace oracle
