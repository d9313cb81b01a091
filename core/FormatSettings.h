#pragma once
// The process format settings: how numbers and dates are written and read as text.
// One process-wide object, taken from the system locale at first use and overridable
// (tests set it explicitly). Worker threads read it while the window thread may write it.
#include <QChar>
#include <QString>
#include <shared_mutex>

class QLocale;

class FormatSettings {
public:
    // Date and time patterns use d, m (month), yyyy, h, n (minutes), s, z and AM/PM.
    struct Values {
        QChar decimalSeparator;
        // Null when the locale groups no digits.
        QChar thousandSeparator;
        QString shortDateFormat;
        QString longTimeFormat;

        bool operator==(const Values&) const = default;
    };

    // Separators and long time format of the locale; the short date format is always "dd/mm/yyyy",
    // which the module fixes for the whole process at load time.
    static Values fromLocale(const QLocale& locale);

    FormatSettings();
    FormatSettings(const FormatSettings&) = delete;
    FormatSettings& operator=(const FormatSettings&) = delete;

    // All settings from one write, never a mix of two.
    Values values() const;
    void setValues(const Values& values);

    QChar decimalSeparator() const;
    void setDecimalSeparator(QChar separator);
    QChar thousandSeparator() const;
    void setThousandSeparator(QChar separator);
    QString shortDateFormat() const;
    void setShortDateFormat(const QString& format);
    QString longTimeFormat() const;
    void setLongTimeFormat(const QString& format);

private:
    mutable std::shared_mutex mutex_;
    Values values_;
};

FormatSettings& formatSettings();
