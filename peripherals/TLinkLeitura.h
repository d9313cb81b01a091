#pragma once
// A link the station takes its boxes from: its own barcode reader, or a conveyor's controller.
// The reading thread asks it for each box's message, tells it when the station waits for a box
// and when it has taken one, and what became of the box; each link speaks its own peer's
// protocol. Links are built on the window's thread, where their devices' events run.
#include "EstadoDispositivo.h"

#include <QString>

#include <functional>

// The reading thread's stop request, as a link waiting for a message looks at it.
using TInterrupcao = std::function<bool()>;

struct TMensagemLink {
    // The message as received; empty when the wait was stopped, or when a polled link had
    // nothing ready this time.
    QString texto;
    // The error code ("ERROR_9997") of a message the link could not read whole, texto then
    // holding what it did read; empty otherwise.
    QString codigoErro;
    // What the error's text says after its code's message, when the code alone does not tell it.
    QString detalheErro = {};
};

class TLinkLeitura {
public:
    virtual ~TLinkLeitura() = default;

    virtual TMensagemLink ProximaMensagem(const TInterrupcao& interromper) = 0;
    // The station waits for the next box (true) or has taken one (false). Reading thread.
    virtual void Pronto(bool pronto, const TInterrupcao& interromper);
    // What became of the box: "200: Transação OK", or "400: " and the error.
    virtual void Responder(const QString& resposta);
    // The station stops: the link's connection is closed. Window's thread.
    virtual void Fechar();
    // The link's own device (a conveyor's controller or PLC) as the window shows it; nothing when
    // the link's device is the station's own reader, which the station watches itself. Window's
    // thread.
    virtual TVigiaDispositivo Vigia() const;
};
