#include "FormatSettings.h"

#include <QLocale>
#include <mutex>

namespace {

QChar firstChar(const QString& text)
{
    return text.isEmpty() ? QChar() : text.front();
}

// Qt writes minutes as "m" and hours as "H" or "h"; our patterns use "n" for minutes (so that
// "m" can stay the month), one hour letter, and "AM/PM". The time zone has no place here.
QString timePatternFromQt(const QString& qt)
{
    QString pattern;
    bool quoted = false;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar ch = qt[i];
        if (ch == u'\'') {
            quoted = !quoted;
            pattern += ch;
        } else if (quoted) {
            pattern += ch;
        } else if (ch == u'H' || ch == u'h') {
            pattern += u'h';
        } else if (ch == u'm') {
            pattern += u'n';
        } else if (ch == u'A' || ch == u'a') {
            pattern += ch == u'A' ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            if (i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p'))
                ++i;
        } else if (ch != u't') {
            pattern += ch;
        }
    }
    return pattern.trimmed();
}

} // namespace

FormatSettings::Values FormatSettings::fromLocale(const QLocale& locale)
{
    return Values{
        firstChar(locale.decimalPoint()),
        firstChar(locale.groupSeparator()),
        QStringLiteral("dd/mm/yyyy"),
        timePatternFromQt(locale.timeFormat(QLocale::LongFormat)),
    };
}

FormatSettings::FormatSettings() : values_(fromLocale(QLocale::system())) {}

FormatSettings::Values FormatSettings::values() const
{
    std::shared_lock lock(mutex_);
    return values_;
}

void FormatSettings::setValues(const Values& values)
{
    std::unique_lock lock(mutex_);
    values_ = values;
}

QChar FormatSettings::decimalSeparator() const
{
    std::shared_lock lock(mutex_);
    return values_.decimalSeparator;
}

void FormatSettings::setDecimalSeparator(QChar separator)
{
    std::unique_lock lock(mutex_);
    values_.decimalSeparator = separator;
}

QChar FormatSettings::thousandSeparator() const
{
    std::shared_lock lock(mutex_);
    return values_.thousandSeparator;
}

void FormatSettings::setThousandSeparator(QChar separator)
{
    std::unique_lock lock(mutex_);
    values_.thousandSeparator = separator;
}

QString FormatSettings::shortDateFormat() const
{
    std::shared_lock lock(mutex_);
    return values_.shortDateFormat;
}

void FormatSettings::setShortDateFormat(const QString& format)
{
    std::unique_lock lock(mutex_);
    values_.shortDateFormat = format;
}

QString FormatSettings::longTimeFormat() const
{
    std::shared_lock lock(mutex_);
    return values_.longTimeFormat;
}

void FormatSettings::setLongTimeFormat(const QString& format)
{
    std::unique_lock lock(mutex_);
    values_.longTimeFormat = format;
}

FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}
