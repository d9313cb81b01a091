#include "NumberFormat.h"

#include "EConvertError.h"
#include "FormatSettings.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kPatternPrecision = 15;

// A magnitude as decimal digits: 0.digits x 10^exponent, without trailing zeros; no digits is zero.
struct Decimal {
    QByteArray digits;
    int exponent = 0;
};

void dropTrailingZeros(Decimal& d)
{
    while (!d.digits.isEmpty() && d.digits.back() == '0')
        d.digits.chop(1);
}

// printf rounds the binary value to the precision; the digits that come out are what the number
// "is" for every later decimal rounding.
Decimal toDecimal(double magnitude, int precision)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    const char* exponent = std::strchr(text, 'e');
    for (const char* p = text; p < exponent; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(exponent + 1) + 1;
    dropTrailingZeros(d);
    return d;
}

// Keeps `keep` digits, rounding half away from zero on the decimal digits.
void roundTo(Decimal& d, int keep)
{
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (up) {
        qsizetype i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits.prepend('1');
            d.exponent += 1;
        } else {
            ++d.digits[i];
        }
    }
    dropTrailingZeros(d);
}

struct PatternToken {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;
};

struct Pattern {
    std::vector<PatternToken> tokens;
    bool thousands = false;
    int integerDigits = 0;
    int minimumInteger = 0;
    int fractionDigits = 0;
    int minimumFraction = 0;
};

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

QStringList splitSections(const QString& pattern)
{
    QStringList sections(QString{});
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Pattern parsePattern(const QString& section)
{
    Pattern p;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            p.tokens.push_back({PatternToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            const bool zero = c == u'0';
            p.tokens.push_back({zero ? PatternToken::Zero : PatternToken::Hash, {}});
            if (afterPoint) {
                ++p.fractionDigits;
                if (zero)
                    p.minimumFraction = p.fractionDigits;
            } else {
                if (zero && firstZero < 0)
                    firstZero = p.integerDigits;
                ++p.integerDigits;
            }
        } else if (c == u'.' && !afterPoint) {
            p.tokens.push_back({PatternToken::Point, {}});
            afterPoint = true;
        } else if (c == u',') {
            p.thousands = true;
        } else {
            p.tokens.push_back({PatternToken::Literal, QString(c)});
        }
    }
    p.minimumInteger = firstZero < 0 ? 0 : p.integerDigits - firstZero;
    return p;
}

Decimal roundedFor(const Pattern& p, double magnitude)
{
    Decimal d = toDecimal(magnitude, kPatternPrecision);
    roundTo(d, d.exponent + p.fractionDigits);
    return d;
}

QString render(const Pattern& p, const Decimal& d, const FormatSettings::Values& settings)
{
    QString integer;
    if (d.exponent > 0)
        integer = QString::fromLatin1(d.digits.left(d.exponent)).leftJustified(d.exponent, u'0');
    integer = integer.rightJustified(p.minimumInteger, u'0');
    QString fraction = d.exponent >= 0 ? QString::fromLatin1(d.digits.mid(d.exponent))
                                       : QString(-d.exponent, u'0') + QString::fromLatin1(d.digits);
    fraction = fraction.left(p.fractionDigits).leftJustified(p.fractionDigits, u'0');
    while (fraction.size() > p.minimumFraction && fraction.endsWith(u'0'))
        fraction.chop(1);

    const qsizetype length = integer.size();
    QString out;
    auto emitInteger = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = std::max<qsizetype>(from, 0); i <= to && i < length; ++i) {
            out += integer[i];
            if (p.thousands && !settings.thousandSeparator.isNull() && i < length - 1 && (length - 1 - i) % 3 == 0)
                out += settings.thousandSeparator;
        }
    };
    // Integer digits are aligned from the right: the first placeholder takes every digit that
    // the pattern has no room for.
    const qsizetype offset = length - p.integerDigits;
    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    for (const PatternToken& token : p.tokens) {
        switch (token.kind) {
        case PatternToken::Literal:
            out += token.text;
            break;
        case PatternToken::Point:
            if (p.integerDigits == 0)
                emitInteger(0, length - 1);
            if (!fraction.isEmpty())
                out += settings.decimalSeparator;
            afterPoint = true;
            break;
        case PatternToken::Zero:
        case PatternToken::Hash:
            if (afterPoint) {
                if (fractionPlace < fraction.size())
                    out += fraction[fractionPlace];
                ++fractionPlace;
            } else {
                if (integerPlace == 0)
                    emitInteger(0, offset);
                else
                    emitInteger(integerPlace + offset, integerPlace + offset);
                ++integerPlace;
            }
            break;
        }
    }
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString formatFloat(const QString& pattern, double value)
{
    if (!std::isfinite(value))
        return floatToStr(value);
    const QStringList sections = splitSections(pattern);
    if (sections.front().isEmpty())
        return floatToStr(value);
    const FormatSettings::Values settings = formatSettings().values();
    const double magnitude = std::fabs(value);
    const Pattern positive = parsePattern(sections.front());
    const Decimal rounded = roundedFor(positive, magnitude);
    if (rounded.digits.isEmpty()) {
        if (sections.size() > 2 && !sections[2].isEmpty()) {
            const Pattern zero = parsePattern(sections[2]);
            return render(zero, roundedFor(zero, magnitude), settings);
        }
        return render(positive, rounded, settings);
    }
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        const Pattern negative = parsePattern(sections[1]);
        return render(negative, roundedFor(negative, magnitude), settings);
    }
    const QString text = render(positive, rounded, settings);
    return value < 0 ? u'-' + text : text;
}

QString floatToStr(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    precision = std::clamp(precision, 1, 18);
    const Decimal d = toDecimal(std::fabs(value), precision);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    const QChar separator = formatSettings().decimalSeparator();
    const QString digits = QString::fromLatin1(d.digits);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (d.exponent > precision || d.exponent < -4) {
        out += digits.front();
        if (digits.size() > 1)
            out += separator + digits.mid(1);
        out += u'E' + QString::number(d.exponent - 1);
    } else if (d.exponent <= 0) {
        out += u'0' + QString(separator) + QString(-d.exponent, u'0') + digits;
    } else {
        out += digits.left(d.exponent).leftJustified(d.exponent, u'0');
        if (digits.size() > d.exponent)
            out += separator + digits.mid(d.exponent);
    }
    return out;
}

bool tryStrToFloat(const QString& text, double& value)
{
    const QChar separator = formatSettings().decimalSeparator();
    const QString trimmed = text.trimmed();
    QString normalised;
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        normalised += trimmed[i++];
    int digits = 0;
    for (; i < n && isAsciiDigit(trimmed[i]); ++i, ++digits)
        normalised += trimmed[i];
    if (i < n && trimmed[i] == separator) {
        normalised += u'.';
        for (++i; i < n && isAsciiDigit(trimmed[i]); ++i, ++digits)
            normalised += trimmed[i];
    }
    if (digits == 0)
        return false;
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        normalised += u'e';
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            normalised += trimmed[i++];
        int exponentDigits = 0;
        for (; i < n && isAsciiDigit(trimmed[i]); ++i, ++exponentDigits)
            normalised += trimmed[i];
        if (exponentDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    bool ok = false;
    const double parsed = QLocale::c().toDouble(normalised, &ok);
    if (!ok)
        return false;
    value = parsed;
    return true;
}

double strToFloat(const QString& text)
{
    double value = 0;
    if (!tryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return value;
}
