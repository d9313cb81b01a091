#pragma once
// An Aplipack conveyor controller: a server the station connects to, which sends a message when a
// box passes its reader. A controller that drops the link, restarts or is not up yet is connected to
// again, with the station's backoff, until the station stops.
#include "TLinkEsteira.h"

#include <QObject>
#include <QPointer>

#include <functional>

class TClienteSocket;
class TReconexaoDispositivo;

class TLinkAplipack : public TLinkEsteira {
public:
    // Each text the controller sends is decoded from the Windows code page and handed to
    // `recebido` on the thread of `contexto` (the window's event); `relatar` takes the lines that
    // tell the link lost and back, `avisar` the operator's message of an overflowing queue.
    TLinkAplipack(TRetornosPerifericos& retornos, QObject* contexto, std::function<void(const QString&)> recebido,
                  std::function<void(const QString&)> relatar, std::function<void(const QString&)> avisar);
    ~TLinkAplipack() override;

    // Connects to the controller; a failure is shown as a warning.
    void Abrir(const QString& host, quint16 porta);

    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

private:
    QPointer<TClienteSocket> socket_;
    QPointer<TReconexaoDispositivo> reconexao_;
};
