#include "DateTime.h"

#include "EConvertError.h"

#include <cmath>

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
// 1 January 0001 and 31 December 9999 as day counts.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

} // namespace

std::pair<QDate, QTime> decodeDateTime(TDateTime value)
{
    if (!std::isfinite(value) || value <= kFirstDay - 1 || value >= kLastDay + 1)
        throw EConvertError(QStringLiteral("Data/hora inválida: %1").arg(value, 0, 'g', 15));
    double days = std::trunc(value);
    double milliseconds = std::round(std::fabs(value - days) * kMillisecondsPerDay);
    if (milliseconds >= kMillisecondsPerDay) {
        days += 1;
        milliseconds = 0;
    }
    return {dayZero().addDays(static_cast<qint64>(days)),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds))};
}

TDateTime dateOf(TDateTime value)
{
    return std::trunc(value);
}

TDateTime encodeDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return 0;
    const double days = static_cast<double>(dayZero().daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / kMillisecondsPerDay : 0.0;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime toQDateTime(TDateTime value)
{
    const auto [date, time] = decodeDateTime(value);
    return QDateTime(date, time);
}

TDateTime toTDateTime(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    return encodeDateTime(local.date(), local.time());
}

TDateTime currentDateTime()
{
    return toTDateTime(QDateTime::currentDateTime());
}
