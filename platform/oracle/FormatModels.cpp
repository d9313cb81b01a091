#include "FormatModels.h"

#include "Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace oracle {

namespace {

constexpr int kSignificantDigits = 15;  // what a double carries faithfully
constexpr int kMaxPlainTextLength = 40; // TO_CHAR(number) turns to scientific notation past this
constexpr int kMaxDecimals = 400;       // past any double's decimal expansion
constexpr std::string_view kBlanks = " \t\r\n";

// ASCII only, whatever the process locale: models and separators are ASCII.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }
bool isAsciiAlphanumeric(char c) { return isDigit(c) || (upper(c) >= 'A' && upper(c) <= 'Z'); }
// Blanks and ASCII punctuation: what TO_DATE lets stand for any separator of the model.
bool isSeparator(char c) { return static_cast<unsigned char>(c) < 0x80 && !isAsciiAlphanumeric(c); }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return upper(a) == upper(b); });
}

std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

Error invalidNumber() { return Error(1722, "invalid number"); }
Error invalidNumberModel() { return Error(1481, "invalid number format model"); }
Error unrecognizedDateModel() { return Error(1821, "date format not recognized"); }
Error yearOutOfRange() { return Error(1841, "(full) year must be between -4713 and +9999, and not be 0"); }

double dayCountOf(const CivilTime& t)
{
    const auto days = toDayCount(t);
    if (!days)
        throw yearOutOfRange();
    return *days;
}

// ---- Decimal digits: the form in which Oracle's NUMBER rounds, truncates and prints.

struct Decimal {
    bool negative = false;
    std::string digits;    // significant digits without leading or trailing zeros; empty for zero
    int pointPosition = 0; // value = 0.<digits> x 10^pointPosition
};

void dropTrailingZeros(Decimal& d)
{
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    if (d.digits.empty())
        d.negative = false;
}

Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer)); // d.ddde+XX
    const size_t e = text.find('e');
    d.digits.assign(1, text[0]);
    if (e > 2)
        d.digits.append(text.substr(2, e - 2));
    const size_t exponentStart = e + 1 + (text[e + 1] == '+' ? 1 : 0);
    int exponent = 0;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);
    d.pointPosition = exponent + 1;
    dropTrailingZeros(d);
    return d;
}

// Infinity when the digits overflow a double, zero when they underflow it.
double fromDecimal(const Decimal& d)
{
    if (d.digits.empty())
        return 0.0;
    const long long exponent = static_cast<long long>(d.pointPosition) - static_cast<long long>(d.digits.size());
    const std::string text = d.digits + 'e' + std::to_string(exponent);
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        value = d.pointPosition > 0 ? HUGE_VAL : 0.0;
    return d.negative ? -value : value;
}

// Digit at 10^power, '0' where the value has none.
char digitAt(const Decimal& d, int power)
{
    const long long index = static_cast<long long>(d.pointPosition) - 1 - power;
    return index >= 0 && index < static_cast<long long>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void roundDecimal(Decimal& d, int decimals, bool truncate)
{
    const long long keep = static_cast<long long>(d.pointPosition) + decimals;
    if (keep >= static_cast<long long>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    const bool carry = !truncate && d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (carry) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPosition;
        } else {
            ++d.digits[i - 1];
        }
    }
    dropTrailingZeros(d);
}

double roundedOrSame(double value, int decimals, bool truncate)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    roundDecimal(d, std::clamp(decimals, -kMaxDecimals, kMaxDecimals), truncate);
    const double result = fromDecimal(d);
    return std::isfinite(result) ? result : value;
}

// The number that sign and digit strings spell; ORA-01426 past the range of a double.
double numberFromDigits(bool negative, const std::string& integerDigits, const std::string& fractionDigits,
                        long long exponent)
{
    const std::string all = integerDigits + fractionDigits;
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    const long long pointPosition = static_cast<long long>(integerDigits.size()) - static_cast<long long>(first) + exponent;
    if (pointPosition < -2 * kMaxDecimals)
        return 0.0;
    if (pointPosition > kMaxDecimals)
        throw Error(1426, "numeric overflow");
    Decimal d{negative, all.substr(first), static_cast<int>(pointPosition)};
    dropTrailingZeros(d);
    const double value = fromDecimal(d);
    if (!std::isfinite(value))
        throw Error(1426, "numeric overflow");
    return value;
}

// ---- Number format models

struct NumberElement {
    char kind;    // '9', '0', 'D' (decimal point) or 'G' (group separator)
    char printed; // what D and G print
};

struct NumberModel {
    bool fillMode = false;
    std::vector<NumberElement> elements;
    int width = 0; // characters the model lays out, FM aside
    int integerDigits = 0;
    int fractionDigits = 0;
};

NumberModel parseNumberModel(std::string_view model, const NlsSettings& nls)
{
    NumberModel m;
    if (startsWithIgnoringCase(model, "FM")) {
        m.fillMode = true;
        model.remove_prefix(2);
    }
    bool afterDecimal = false;
    for (const char c : model) {
        NumberElement e{};
        switch (upper(c)) {
        case '9':
        case '0': e = {c, c}; break;
        case 'D': e = {'D', nls.decimalChar}; break;
        case '.': e = {'D', '.'}; break;
        case 'G': e = {'G', nls.groupChar}; break;
        case ',': e = {'G', ','}; break;
        default: throw invalidNumberModel();
        }
        if (e.kind == 'D' || e.kind == 'G') {
            if (afterDecimal)
                throw invalidNumberModel();
            afterDecimal = e.kind == 'D';
        } else {
            ++(afterDecimal ? m.fractionDigits : m.integerDigits);
        }
        m.elements.push_back(e);
    }
    if (m.integerDigits + m.fractionDigits == 0)
        throw invalidNumberModel();
    m.width = static_cast<int>(model.size());
    return m;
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

std::string formatNumber(double value, std::string_view model, const NlsSettings& nls)
{
    const NumberModel m = parseNumberModel(model, nls);
    const std::string overflow(static_cast<size_t>(m.width) + 1, '#');
    if (!std::isfinite(value))
        return overflow;
    Decimal d = toDecimal(value);
    roundDecimal(d, m.fractionDigits, false);
    const int integerLength = d.digits.empty() ? 0 : std::max(0, d.pointPosition);
    if (integerLength > m.integerDigits)
        return overflow;

    // Integer digits print from the highest significant one, or from the first 0 element on.
    int firstShownPower = integerLength - 1;
    std::vector<char> fractionKinds;
    int power = m.integerDigits;
    for (const NumberElement& e : m.elements) {
        if (e.kind == '9' || e.kind == '0') {
            if (power > 0 && e.kind == '0')
                firstShownPower = std::max(firstShownPower, power - 1);
            if (power-- <= 0)
                fractionKinds.push_back(e.kind);
        }
    }
    // FM drops the trailing fraction zeros that stand on 9 positions.
    int shownFraction = m.fractionDigits;
    while (m.fillMode && shownFraction > 0 && fractionKinds[static_cast<size_t>(shownFraction - 1)] == '9'
           && digitAt(d, -shownFraction) == '0')
        --shownFraction;
    // A zero whose model would print no digit at all still prints one (TO_CHAR(0, '999') is '0').
    if (firstShownPower < 0 && shownFraction == 0 && m.integerDigits > 0)
        firstShownPower = 0;

    std::string text(1, ' '); // the sign position
    power = m.integerDigits - 1;
    int fractionPrinted = 0;
    bool previousDigitShown = false;
    for (const NumberElement& e : m.elements) {
        if (e.kind == 'D') {
            text += e.printed;
        } else if (e.kind == 'G') {
            text += previousDigitShown ? e.printed : ' ';
        } else if (power < 0) {
            if (fractionPrinted < shownFraction)
                text += digitAt(d, -++fractionPrinted);
        } else {
            previousDigitShown = power <= firstShownPower;
            text += previousDigitShown ? digitAt(d, power) : ' ';
            --power;
        }
    }
    const size_t first = text.find_first_not_of(' ');
    if (d.negative && first != std::string::npos)
        text[first - 1] = '-';
    if (m.fillMode)
        text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string numberToText(double value, const NlsSettings& nls)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Inf" : "-Inf";
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return "0";
    const int length = static_cast<int>(d.digits.size());
    const int point = d.pointPosition;
    std::string text;
    if (point >= length)
        text = d.digits + std::string(static_cast<size_t>(point - length), '0');
    else if (point > 0)
        text = d.digits.substr(0, static_cast<size_t>(point)) + nls.decimalChar + d.digits.substr(static_cast<size_t>(point));
    else
        text = nls.decimalChar + std::string(static_cast<size_t>(-point), '0') + d.digits;
    if (text.size() > kMaxPlainTextLength) {
        text = d.digits.substr(0, 1);
        if (length > 1)
            text += nls.decimalChar + d.digits.substr(1);
        const int exponent = point - 1;
        text += (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
    }
    return d.negative ? '-' + text : text;
}

double parseNumber(std::string_view text, const NlsSettings& nls)
{
    const std::string_view t = trimBlanks(text);
    size_t i = 0;
    const auto readDigits = [&] {
        const size_t start = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        return std::string(t.substr(start, i - start));
    };
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    const std::string integerDigits = readDigits();
    std::string fractionDigits;
    if (i < t.size() && t[i] == nls.decimalChar) {
        ++i;
        fractionDigits = readDigits();
    }
    if (integerDigits.empty() && fractionDigits.empty())
        throw invalidNumber();
    long long exponent = 0;
    if (i < t.size() && upper(t[i]) == 'E') {
        ++i;
        const bool negativeExponent = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        const std::string exponentDigits = readDigits();
        if (exponentDigits.empty())
            throw invalidNumber();
        for (const char c : exponentDigits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != t.size())
        throw invalidNumber();
    return numberFromDigits(negative, integerDigits, fractionDigits, exponent);
}

double parseNumber(std::string_view text, std::string_view model, const NlsSettings& nls)
{
    const NumberModel m = parseNumberModel(model, nls);
    // Where the model groups: the number of integer digit positions right of each separator.
    std::vector<int> groupOffsets;
    std::string groupChars;
    char decimalChar = '\0';
    int digitsLeft = m.integerDigits;
    for (const NumberElement& e : m.elements) {
        if (e.kind == 'G') {
            groupOffsets.push_back(digitsLeft);
            groupChars += e.printed;
        } else if (e.kind == 'D') {
            decimalChar = e.printed;
        } else if (digitsLeft > 0) {
            --digitsLeft;
        }
    }
    std::string_view t = trimBlanks(text);
    const bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
        t.remove_prefix(1);
    std::string integerDigits, fractionDigits;
    std::vector<size_t> groupsAfter; // integer digits read before each group separator
    bool afterDecimal = false;
    for (const char c : t) {
        if (isDigit(c))
            (afterDecimal ? fractionDigits : integerDigits) += c;
        else if (!afterDecimal && decimalChar != '\0' && c == decimalChar)
            afterDecimal = true;
        else if (!afterDecimal && !integerDigits.empty() && groupChars.find(c) != std::string::npos)
            groupsAfter.push_back(integerDigits.size());
        else
            throw invalidNumber();
    }
    if ((integerDigits.empty() && fractionDigits.empty()) || integerDigits.size() > static_cast<size_t>(m.integerDigits)
        || fractionDigits.size() > static_cast<size_t>(m.fractionDigits))
        throw invalidNumber();
    for (const size_t readBefore : groupsAfter) {
        const int offset = static_cast<int>(integerDigits.size() - readBefore);
        if (std::find(groupOffsets.begin(), groupOffsets.end(), offset) == groupOffsets.end())
            throw invalidNumber();
    }
    return numberFromDigits(negative, integerDigits, fractionDigits, 0);
}

double roundToDecimals(double value, int decimals)
{
    return roundedOrSame(value, decimals, false);
}

double truncateToDecimals(double value, int decimals)
{
    return roundedOrSame(value, decimals, true);
}

double decimalNormalized(double value)
{
    return roundedOrSame(value, kMaxDecimals, false);
}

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
