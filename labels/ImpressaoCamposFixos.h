#pragma once
// A copy printed from a fixed-field layout: its fields become the columns of one statement over
// the label query, whose rows are written as the lines of a temporary label file and printed,
// or, when a field holds Unicode text, sent straight to the port. A copy that cannot be printed
// is undone (DesfazerEtiqueta) once, with its reason, and the operator is told why.
#include "TrabalhoEtiqueta.h"

#include <QString>

struct CabecalhoLayoutEtiqueta {
    double id = 0;
    QString descricao;
    // The layout's label query, used when the job brings none of its own.
    QString sql;
    bool ativo = false;
};

// True when the copy was printed. Records the layout's use however the copy ends. Database
// failures of recording the use or of undoing a copy after its layout error pass through, the
// temporary file removed.
bool ImprimirCamposFixos(TrabalhoEtiqueta& trabalho, const CabecalhoLayoutEtiqueta& layout);
