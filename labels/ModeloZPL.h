#pragma once
// Filling a ZPL template with one row of a label query. Placeholders are "<<NAME>>" (the value as
// text) and "<<UNICODE NAME>>" (the value read as hexadecimal UTF-16 code units, low byte first).
// Columns are applied in order, and each placeholder form of a column only when the template
// holds it written exactly as the query names the column; every occurrence is then replaced
// whatever its letter case. So a value inserted by one column can be filled by a later one, and
// a placeholder naming no column stays as it is.
#include <QString>

#include <optional>
#include <vector>

struct ColunaEtiqueta {
    QString nome;
    QString valor;
};

// No label comes near this; values that feed placeholders back in could grow one without end.
inline constexpr qsizetype kTamanhoMaximoEtiqueta = 8 * 1024 * 1024;

// Nothing when the filled label would pass kTamanhoMaximoEtiqueta characters.
std::optional<QString> PreencherModeloZPL(QString modelo, const std::vector<ColunaEtiqueta>& colunas);
