#pragma once
// What became of the last label sent to each printer port, kept for the station window's strip:
// printed, or refused with the reason the printer gave (out of paper, paused, head open) or the
// connection's failure. Written by whichever thread prints; read on the window's thread.
#include "EstadoDispositivo.h"

#include <QString>

namespace SituacaoImpressora {

// A label went out through the port.
void Impressa(const QString& porta);
// A label could not go out; detalhe says why, in the channel's words.
void Falhou(const QString& porta, const QString& detalhe);
// The printer on the port as the strip shows it: waiting until its first label, connected after
// a label that went out, lost (with the reason) after one that did not; the last data is the last
// label printed.
TEstadoDispositivo Estado(const QString& porta);

} // namespace SituacaoImpressora
