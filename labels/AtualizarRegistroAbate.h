#pragma once
// The final-classification stage of a fixed-field label: the slaughter records of the badge's
// carcass (ORBIS_PEC.REGISTRO_ABATE rows whose badge starts with the same four characters, of the
// slaughter day and company) are marked as printed, or a second copy marks those already printed.
#include "TrabalhoEtiqueta.h"

// Nothing unless setaImpressaoClassificacaoFinalRastreabilidade is set and the badge is not
// blank. A database error passes on and ends the job.
void AtualizarRegistroAbate(const TrabalhoEtiqueta& trabalho);
