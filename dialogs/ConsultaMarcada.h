#pragma once
// The search dialogs' statement: the caller's statement wrapped in an outer SELECT with two marker
// lines, "/* Clausula WHERE */" and "/* Clausula ORDER BY */". A search replaces what lies between
// the markers and a sort what follows the second, so repeated searches and sorts never pile up.
// Column names reach the text only double-quoted and only when the result has such a column.
#include <QString>
#include <QStringList>

namespace ConsultaMarcada {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// "SELECT * FROM (", sql, ")" and the two markers; with an ordering column, a last line ordering
// by it.
QStringList Envolver(const QString& sql, const QString& campoOrdem = {});
// The multi-select dialog's form: "SELECT T.*  FROM (", sql, ") T " and the two markers.
QStringList EnvolverComAlias(const QString& sql);

// The name in double quotes, inner double quotes doubled.
QString NomeCitado(const QString& campo);
// The name quoted, once it is known to be one of the result's columns (exact match); throws
// EDatabaseError otherwise, so nothing but a real column name is written into a statement.
QString ColunaCitada(const QString& campo, const QStringList& colunasDoResultado);

// Replaces the lines from the last WHERE marker up to the last ORDER BY marker with the WHERE
// marker and `filtro`.
void SubstituirFiltro(QStringList& linhas, const QString& filtro);
// Replaces everything from the last ORDER BY marker on with the marker and an ascending ordering
// by the (already quoted) column.
void SubstituirOrdem(QStringList& linhas, const QString& colunaCitada);

} // namespace ConsultaMarcada
