#pragma once
// The first search dialog sorts by a clicked title by rewriting the caller's own statement: its
// condition is kept, its ordering is replaced by the clicked column, ascending, or descending when
// the statement was already in ascending order by that column. The directions carry a comment
// ("/* ORDER ASC */") so the next click can tell them from the caller's own ordering.
#include <QString>

// texto: the statement's lines joined, each followed by a line break. colunaCitada: the clicked
// column, already a result column in double quotes. Returns the new statement as one line.
QString OrdenacaoPorTitulo(const QString& texto, const QString& colunaCitada);
