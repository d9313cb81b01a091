#pragma once
// The failure of turning a value into another type or a text into a value: a number that is not
// a number, a date outside the calendar, a variant that holds no such thing.
#include <QString>

#include <stdexcept>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
