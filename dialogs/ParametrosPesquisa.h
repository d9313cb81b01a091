#pragma once
// What a caller hands the multi-select search dialog for one lookup. The defaults are the values
// the dialog puts back after every lookup, so a caller fills them anew each time.
#include "Variant.h"

#include <QString>

// Whether the search panel is offered.
enum pgStyle { pgSingle, pgWordSearch };

struct TParametrosPesquisa {
    // The caller's statement.
    QString Sql;
    // 1-based position, among the caller's columns, of the column whose value is returned.
    TVariant ResultField = 1;
    // 1-based position of the column preselected in the column list.
    TVariant DefaultField = 2;
    // 1-based position of the operator preselected in the operator list.
    TVariant DefaultOperator = 3;
    // The column holding the active flag (1 active, 0 inactive); empty for none.
    QString nomeCampoAtivo;
    // Not consulted by the multi-select dialog.
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};
