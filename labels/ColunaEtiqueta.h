#pragma once
// One column of a label query's row as the label routines use it: its name as the query returns
// it and its value as text.
#include <QString>

#include <vector>

class TQuery;

struct ColunaEtiqueta {
    QString nome;
    QString valor;
};

// The current row of an open query, column by column in order; values as TField::AsString.
std::vector<ColunaEtiqueta> ColunasDaLinhaAtual(TQuery& query);
