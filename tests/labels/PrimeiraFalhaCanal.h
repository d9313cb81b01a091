#pragma once
// A whole print through a channel, for tests that only care which step failed first.
#include "CanalImpressora.h"

#include <optional>

// Opens (unless jaAberto), writes and closes, closing after a failed write as the printing
// routines do; the step of the first failure, none when the print went through.
inline std::optional<EtapaCanal> primeiraFalha(CanalImpressora& canal, const QString& texto, bool jaAberto = false)
{
    try {
        if (!jaAberto)
            canal.abrir();
    } catch (const EFalhaCanal& e) {
        return e.etapa();
    }
    std::optional<EtapaCanal> etapa;
    try {
        canal.escrever(texto);
    } catch (const EFalhaCanal& e) {
        etapa = e.etapa();
    }
    try {
        canal.fechar();
    } catch (const EFalhaCanal& e) {
        if (!etapa)
            etapa = e.etapa();
    }
    return etapa;
}
