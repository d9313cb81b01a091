#pragma once
// The channel for a printer port value as the database holds it: the port is resolved
// (ResolverPortaImpressora), a tcp:// address, the scheme in any case, becomes a network
// channel and anything else a file or device channel.
// The selectors "GENERIC", "TSPRN" and "PRN" name no port: they choose the current printer, and
// the caller sends them to that printer's channel before coming here; given one, this makes a
// file channel of that name in the working folder.
#include "CanalImpressora.h"

#include <QString>

#include <memory>

std::unique_ptr<CanalImpressora> CriarCanalPorta(const QString& porta, CodificacaoCanal codificacao);
