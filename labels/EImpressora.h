#pragma once
// A label could not reach its printer. Carries the text the operator sees ("Problemas ao abrir a
// porta LPT9 da impressora !"); the printing routines build it from where the failure happened.
#include <QString>
#include <stdexcept>

class EImpressora : public std::runtime_error {
public:
    explicit EImpressora(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
