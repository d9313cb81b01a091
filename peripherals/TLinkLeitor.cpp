#include "TLinkLeitor.h"

TMensagemLink TLinkLeitor::ProximaMensagem(const TInterrupcao& interromper)
{
    // The reading thread empties the reader's slot for each box, so a code is read once.
    return {retornos_.Aguardar(TFontePeriferico::ComPortLeitor, interromper), {}};
}
