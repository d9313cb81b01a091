#pragma once
// One copy of a job's label, from its primary or secondary layout: template layouts through
// ImprimirEtiquetaZPL, fixed-field layouts rendered into a label file (or, with Unicode fields,
// straight to the port) and printed.
#include "TrabalhoEtiqueta.h"

// True when the copy was printed; sets trabalho.etiquetaImpressa to the same, except for a
// secondary print without a secondary layout, which returns true at once. A layout that does not
// exist shows its message and raises EFimTrabalhoEtiqueta.
bool ImprimirEtiqueta(TrabalhoEtiqueta& trabalho, bool secundaria);
