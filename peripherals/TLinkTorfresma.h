#pragma once
// A Torfresma conveyor controller: it connects to the station's server on the line's port, sends
// each box's reading string, and hears back what became of the box. A message equal to the last
// one used is the same box sent again and is never taken twice.
#include "TLinkLeitura.h"
#include "TRetornosPerifericos.h"

#include <QPointer>

#include <functional>

class TServidorEsteira;

class TLinkTorfresma : public TLinkLeitura {
public:
    // Each text a controller sends is handed to `recebido` on the caller's thread (the window's
    // event), where the server lives.
    TLinkTorfresma(TRetornosPerifericos& retornos, std::function<void(const QString&)> recebido);
    ~TLinkTorfresma() override;

    // Listens on the port; a failure is shown as a warning.
    void Abrir(quint16 porta);

    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;
    // To the first controller connected, on the server's thread.
    void Responder(const QString& resposta) override;
    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

private:
    TRetornosPerifericos& retornos_;
    QPointer<TServidorEsteira> servidor_;
};
