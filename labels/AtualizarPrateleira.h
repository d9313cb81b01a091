#pragma once
// The shelf stage of a label job: the box's entry (the ORBIS_PCP.lote_entrada row of its box
// number) takes a free position of a shelf, ORBIS_PCP.item_prateleira, of its product (type "P")
// or a loose shelf (type "A"); any other type changes nothing. Shelves fill position after
// position; once some shelf's last position is taken, the gaps left behind are filled first.
#include "TrabalhoEtiqueta.h"

// Whether the copy goes on. A failure (no entry, no free position, a database error) undoes the
// job's stages with reason "01-" and the error, tells the operator and leaves the copy invalid:
// its entry no longer exists, so no label may come out for it.
bool AtualizarPrateleira(TrabalhoEtiqueta& trabalho);
