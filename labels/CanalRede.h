#pragma once
// A channel to a network label printer's raw port, "tcp://host:port". Every step has a time
// bound, so a printer that is off, unplugged, or accepts and never reads costs the caller at
// most the bound of the step it fails in. Usable from any thread, with no event loop.
#include "CanalImpressora.h"

#include <QString>

#include <chrono>

struct PrazosCanalRede {
    // abrir: name lookup and connection together.
    std::chrono::milliseconds conexao{3'000};
    // One escrever: all its bytes taken by the connection. A label of a few kilobytes needs a
    // fraction of a second; the bound is for a printer that has stopped reading.
    std::chrono::milliseconds escrita{10'000};
    // fechar: the printer acknowledging everything sent, so a label reported as printed has
    // reached the printer and not only this machine's send queue.
    std::chrono::milliseconds entrega{10'000};
    // abrir: the printer's answer to its host status request, asked on a connection of its own so
    // the label's connection carries the label alone. A printer that gives none in time (no back
    // channel, not a ZPL printer) is sent the label all the same.
    std::chrono::milliseconds estado{500};
};

class CanalRede : public CanalImpressora {
public:
    // The address is checked by abrir, so a malformed one fails as Abertura.
    CanalRede(const QString& endereco, CodificacaoCanal codificacao, PrazosCanalRede prazos = {});
    ~CanalRede() override;
    CanalRede(const CanalRede&) = delete;
    CanalRede& operator=(const CanalRede&) = delete;

    // Also asks the printer for its state: one that is out of paper, paused or with its head open
    // fails the opening, so the label is reported as not printed instead of being lost.
    void abrir() override;
    void escrever(const QString& texto) override;
    void fechar() override;

private:
    QString endereco_;
    CodificacaoCanal codificacao_;
    PrazosCanalRede prazos_;
    int socket_ = -1;
    // A failed escrever or an unacknowledged fechar resets the connection instead of closing
    // it, so a label reported as failed is not printed later from what the printer had queued.
    bool abortar_ = false;
};
