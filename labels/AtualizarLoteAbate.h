#pragma once
// The slaughter-lot stage of a label job: how many of the box's pieces came from each slaughter
// lot, added to ORBIS_PCP.lote_entrada_lote_abate for the entry the job generated. The list is
// the job's: it is used by the first valid copy and then let go.
#include "TrabalhoEtiqueta.h"

// Does nothing for a copy that is not valid or once the list is gone. The lots' rows commit
// together: a failure leaves none of them, shows "Problemas ao gerar Etiqueta Testeira! " and
// the error to the operator, undoes the job's stages with reason "06-" and ends the job
// (EFimTrabalhoEtiqueta).
void AtualizarLoteAbate(TrabalhoEtiqueta& trabalho, bool copiaValida);
