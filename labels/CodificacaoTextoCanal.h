#pragma once
// The bytes a channel sends for a text, in the channel's encoding.
#include "CanalImpressora.h"

#include <QByteArray>
#include <QString>

// Ansi: the Windows code page, as ParaCodePage writes it.
QByteArray CodificarTextoCanal(const QString& texto, CodificacaoCanal codificacao);
