#pragma once
// What the links of the conveyor controllers that speak over TCP share: the controller's stream
// is cut into whole messages and queued (TFilaEsteira), and each is handed to the reading thread
// in turn. A message equal to the last one used is the same box sent again and is never taken
// twice; a message the full queue dropped comes as a refused reading of its own.
#include "TFilaEsteira.h"
#include "TLinkLeitura.h"
#include "TRetornosPerifericos.h"

#include <QObject>

#include <functional>

class TLinkEsteira : public TLinkLeitura {
public:
    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;

protected:
    // `avisar` tells the operator, on the thread of `contexto`, that the queue overflowed.
    TLinkEsteira(TRetornosPerifericos& retornos, TFimMensagem fimMensagem, QObject* contexto,
                 std::function<void(const QString&)> avisar);

    // The same message as the last one used came again. Reading thread.
    virtual void Repetida(const TMensagemEsteira& mensagem);
    // The message the reading thread has in hand.
    const TMensagemEsteira& Atual() const { return atual_; }

    TRetornosPerifericos& retornos_;
    TFilaEsteira fila_;

private:
    TMensagemEsteira atual_;
};
