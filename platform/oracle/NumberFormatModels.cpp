#include "NumberFormatModels.h"

#include "Error.h"
#include "FormatModelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace oracle {

namespace {

using model_text::isDigit;
using model_text::startsWithIgnoringCase;
using model_text::trimBlanks;
using model_text::upper;

constexpr int kSignificantDigits = 15;  // what a double carries faithfully
constexpr int kMaxPlainTextLength = 40; // TO_CHAR(number) turns to scientific notation past this
constexpr int kMaxDecimals = 400;       // past any double's decimal expansion

Error invalidNumber() { return Error(1722, "invalid number"); }
Error invalidNumberModel() { return Error(1481, "invalid number format model"); }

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

} // namespace oracle
