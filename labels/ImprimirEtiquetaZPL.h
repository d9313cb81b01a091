#pragma once
// A template layout printed: its label query runs with the job's parameters and each result row
// fills the layout's ZPL for the workstation's printer resolution and goes to the printer, the
// layout's use recorded after each label sent.
#include "TParametrosEtiqueta.h"

#include <QString>

// resolucao: "1" (203 dpi), "2" (300 dpi) or "3" (600 dpi); empty reads the workstation's.
// sqlLabel replaces the layout's own query when not blank. True when every row was sent; a
// failure raises EImpressora with the operator's message (database and printer failures pass
// through as they are), and labels sent before it stay printed.
bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sqlLabel,
                         double idLayout, const QString& resolucao);
