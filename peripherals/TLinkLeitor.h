#pragma once
// The station's own barcode reader: each code it reads, as the window's reader event left it.
// The reader's port is opened and closed with the scale's, by the reading thread's set-up.
#include "TLinkLeitura.h"
#include "TRetornosPerifericos.h"

class TLinkLeitor : public TLinkLeitura {
public:
    explicit TLinkLeitor(TRetornosPerifericos& retornos) : retornos_(retornos) {}

    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;

private:
    TRetornosPerifericos& retornos_;
};
