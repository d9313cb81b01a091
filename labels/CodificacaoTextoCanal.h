#pragma once
// The bytes a channel sends for a text, in the channel's encoding.
#include "CanalImpressora.h"

#include <QByteArray>
#include <QString>

// Ansi: each character outside Latin-1 becomes one '?', a character beyond the 16-bit range
// included, so a label keeps its length and layout when a name carries such a character.
QByteArray CodificarTextoCanal(const QString& texto, CodificacaoCanal codificacao);
