#include "DateFormat.h"

#include "FormatSettings.h"

#include <QLocale>

namespace {

// The formats of the settings may name one another ("ddddd", "c"); a format that names itself
// stops here instead of looping.
constexpr int kMaximumNesting = 2;

struct Moment {
    QDate date;
    QTime time;
    bool hasTime;
};

int runLength(const QString& format, qsizetype i, QChar upper)
{
    int n = 0;
    while (i + n < format.size() && format[i + n].toUpper() == upper)
        ++n;
    return n;
}

bool startsWithNoCase(const QString& format, qsizetype i, QLatin1StringView word)
{
    return QStringView(format).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool namesMarker(const QString& format, qsizetype i)
{
    return startsWithNoCase(format, i, QLatin1StringView("am/pm")) ||
           startsWithNoCase(format, i, QLatin1StringView("a/p")) ||
           startsWithNoCase(format, i, QLatin1StringView("ampm"));
}

// Whether a 12-hour marker follows, outside quotes.
bool markerFollows(const QString& format, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (namesMarker(format, i)) {
            return true;
        }
    }
    return false;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// The long time format without its seconds: the "s" run and the separator before it.
QString shortTimeFormat(const QString& longTime)
{
    QString shortTime = longTime;
    const qsizetype s = shortTime.indexOf(u's', 0, Qt::CaseInsensitive);
    if (s > 0) {
        const int n = runLength(shortTime, s, u'S');
        const bool separated = !shortTime[s - 1].isLetter();
        shortTime.remove(separated ? s - 1 : s, separated ? n + 1 : n);
    }
    return shortTime;
}

class DateFormatter {
public:
    DateFormatter(const Moment& moment, const FormatSettings::Values& settings) : moment_(moment), settings_(settings)
    {
    }

    void append(const QString& format, int nesting)
    {
        QChar lastLetter;
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format[i];
            if (c == u'"' || c == u'\'') {
                const qsizetype close = format.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? format.size() : close;
                out_ += format.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            if (namesMarker(format, i)) {
                i += appendMarker(format, i);
                lastLetter = u'A';
                continue;
            }
            QChar upper = c.toUpper();
            if (upper == u'M' && lastLetter == u'H')
                upper = u'N';
            const int n = upper.isLetter() ? runLength(format, i, c.toUpper()) : 1;
            if (upper.isLetter())
                lastLetter = upper;
            if (!appendSpecifier(upper, n, format, i, nesting))
                out_ += format.mid(i, n);
            i += n;
        }
    }

    QString text() const { return out_; }

private:
    bool appendSpecifier(QChar upper, int n, const QString& format, qsizetype i, int nesting)
    {
        const QLocale locale = QLocale::system();
        const QDate& date = moment_.date;
        const QTime& time = moment_.time;
        switch (upper.unicode()) {
        case u'D':
            if (n == 1)
                out_ += QString::number(date.day());
            else if (n == 2)
                out_ += twoDigits(date.day());
            else if (n == 3)
                out_ += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out_ += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                nested(settings_.shortDateFormat, nesting);
            return true;
        case u'M':
            if (n == 1)
                out_ += QString::number(date.month());
            else if (n == 2)
                out_ += twoDigits(date.month());
            else
                out_ += locale.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            return true;
        case u'Y':
            out_ += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
            return true;
        case u'H': {
            int hour = time.hour();
            if (markerFollows(format, i + n)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out_ += n == 1 ? QString::number(hour) : twoDigits(hour);
            return true;
        }
        case u'N':
            out_ += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            return true;
        case u'S':
            out_ += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            return true;
        case u'Z':
            out_ += n < 3 ? QString::number(time.msec()) : QString::number(time.msec()).rightJustified(3, u'0');
            return true;
        case u'T':
            nested(n == 1 ? shortTimeFormat(settings_.longTimeFormat) : settings_.longTimeFormat, nesting);
            return true;
        case u'C':
            nested(settings_.shortDateFormat, nesting);
            if (moment_.hasTime) {
                out_ += u' ';
                nested(settings_.longTimeFormat, nesting);
            }
            return true;
        default:
            return false;
        }
    }

    void nested(const QString& format, int nesting)
    {
        if (nesting < kMaximumNesting)
            append(format, nesting + 1);
    }

    // Writes the marker at i and returns its length.
    qsizetype appendMarker(const QString& format, qsizetype i)
    {
        const bool afternoon = moment_.time.hour() >= 12;
        if (startsWithNoCase(format, i, QLatin1StringView("am/pm"))) {
            const qsizetype at = afternoon ? i + 3 : i;
            out_ += format.mid(at, 2);
            return 5;
        }
        if (startsWithNoCase(format, i, QLatin1StringView("a/p"))) {
            out_ += format[afternoon ? i + 2 : i];
            return 3;
        }
        const QLocale locale = QLocale::system();
        out_ += afternoon ? locale.pmText() : locale.amText();
        return 4;
    }

    const Moment& moment_;
    const FormatSettings::Values& settings_;
    QString out_;
};

} // namespace

QString formatDateTime(const QString& format, TDateTime value)
{
    const auto [date, time] = decodeDateTime(value);
    const Moment moment{date, time, time.msecsSinceStartOfDay() != 0};
    const FormatSettings::Values settings = formatSettings().values();
    DateFormatter formatter(moment, settings);
    formatter.append(format, 0);
    return formatter.text();
}

QString dateTimeToStr(TDateTime value)
{
    return formatDateTime(QStringLiteral("c"), value);
}

QString dateToStr(TDateTime value)
{
    return formatDateTime(QStringLiteral("ddddd"), value);
}
