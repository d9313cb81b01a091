#pragma once
// Sending one text through a printer channel and telling the operator which step failed, in the
// words both direct printing routines use.
#include "CanalImpressora.h"

#include <QString>

// The text followed by CR LF to the port: "TSPRN" (and, for Ansi label files, "PRN") is the
// current printer in text mode, any other value a port (GENERIC is the caller's to route). The
// close is attempted after a failed write. Raises EImpressora with the message of the first step
// that failed.
void ImprimirNaPorta(const QString& texto, const QString& porta, CodificacaoCanal codificacao);
