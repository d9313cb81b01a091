#include "TLinkLeitura.h"

// Links without a handshake, a reply or a connection of their own leave these alone.
void TLinkLeitura::Pronto(bool, const TInterrupcao&) {}

void TLinkLeitura::Responder(const QString&) {}

void TLinkLeitura::Fechar() {}

TVigiaDispositivo TLinkLeitura::Vigia() const
{
    return {};
}
