#pragma once
// Text routines of the peripherals: digits of a text, and numbers read from device texts.
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// The characters "0" to "9" of the text, in order; every other character is dropped.
QString SomenteDigitos(QStringView texto);

// Reads a plain decimal number: optional spaces, an optional sign, digits with at most one
// decimal separator, optional spaces. No exponent, no thousands separators; at least one digit.
// Nullopt when the text is not such a number or does not fit.
std::optional<long double> ConverterNumero(QStringView texto, QChar separadorDecimal);

// The text as a number in the process format; with "," as decimal separator every "." is taken
// as a thousands separator and dropped first. A text that does not convert gives the default.
double TextoParaNumero(const QString& texto, double padrao);
