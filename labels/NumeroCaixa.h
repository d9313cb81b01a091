#pragma once
// The number printed on a box and stored with its production entry: a value of the box-number
// sequence in the company's format, optionally followed by the line's factory code.
#include <QString>

// The number in the pattern (empty: "00000000"), followed by the factory code as three digits
// when imprimeEmpresa is set; empty when the factory code is then missing or not a number.
QString FormatarNumeroCaixa(double numero, const QString& formato, bool imprimeEmpresa, const QString& codigoFabrica);

// Draws the next box number for a box of the line, in the format of the line's company (a company
// without a format gets the default pattern and no factory code). Never throws: any failure gives
// an empty number, and the entry is recorded without one. The line's factory code, when it could
// be read, goes to codigoFabricaLido.
QString ObterNumeroCaixa(double idLinhaProducao, QString* codigoFabricaLido = nullptr);
