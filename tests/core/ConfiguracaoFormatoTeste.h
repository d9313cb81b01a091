#pragma once
// Puts the process format settings to known values for one test and restores them afterwards.
#include "FormatSettings.h"

class ConfiguracaoFormatoTeste {
public:
    explicit ConfiguracaoFormatoTeste(QChar decimal = u',', QChar milhar = u'.',
                                      const QString& horaLonga = QStringLiteral("hh:nn:ss"))
        : anteriores_(formatSettings().values())
    {
        formatSettings().setValues({decimal, milhar, QStringLiteral("dd/mm/yyyy"), horaLonga});
    }
    ~ConfiguracaoFormatoTeste() { formatSettings().setValues(anteriores_); }
    ConfiguracaoFormatoTeste(const ConfiguracaoFormatoTeste&) = delete;
    ConfiguracaoFormatoTeste& operator=(const ConfiguracaoFormatoTeste&) = delete;

private:
    FormatSettings::Values anteriores_;
};
