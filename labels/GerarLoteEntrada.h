#pragma once
// The production-entry stage of a label job: the copy's box becomes an entry of
// ORBIS_PCP.lote_entrada, an entry it reprocesses is cancelled into the stock ledger, the caller's
// internal labels point at the new entry, and optionally an audit row tells the line's grid.
#include "TrabalhoEtiqueta.h"

// Does nothing for a copy that is not valid. Keeps the new entry's id in idLoteEntradaGerado.
// Its writes commit together: a failure leaves none of them, shows "Problemas ao gerar Etiqueta
// Testeira! " and the error to the operator, and ends the job (EFimTrabalhoEtiqueta).
void GerarLoteEntrada(TrabalhoEtiqueta& trabalho, bool copiaValida);
