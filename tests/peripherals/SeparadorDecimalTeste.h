#pragma once
// Sets the process decimal separator for one test and restores every format setting afterwards.
#include "FormatSettings.h"

class SeparadorDecimalTeste {
public:
    explicit SeparadorDecimalTeste(QChar separador) : anteriores_(formatSettings().values())
    {
        formatSettings().setDecimalSeparator(separador);
        formatSettings().setThousandSeparator(separador == u',' ? u'.' : u',');
    }
    ~SeparadorDecimalTeste() { formatSettings().setValues(anteriores_); }
    SeparadorDecimalTeste(const SeparadorDecimalTeste&) = delete;
    SeparadorDecimalTeste& operator=(const SeparadorDecimalTeste&) = delete;

private:
    FormatSettings::Values anteriores_;
};
