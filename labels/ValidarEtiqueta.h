#pragma once
// The validation stage of a label job: whether a copy may be recorded and printed. Each check
// that refuses the copy tells the operator why (with the error sound) and the later checks are
// not run.
#include "TrabalhoEtiqueta.h"

// Runs the checks in order on the job's connection, after reading the server's clock once.
// The checks of the order, the box and the item are skipped for a line of origin "T" and for the
// operations "RE" and "RP". A database failure of the piece control refuses the copy without
// a message; one of the item state is shown as it is; those of closing a reached item, the stock
// horizon, the order's start and the yield parameter are ignored; any other passes on.
// Returns whether the copy is valid.
bool ValidarEtiqueta(TrabalhoEtiqueta& trabalho);
