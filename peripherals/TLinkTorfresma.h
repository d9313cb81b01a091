#pragma once
// A Torfresma conveyor controller: it connects to the station's server on the line's port, sends
// each box's reading string, and hears back what became of the box on the connection the reading
// came from. A reading sent again, equal to the last one used, is not processed again: it hears
// the reply its box had, so that a controller whose reply was lost does not wait for it forever.
#include "TLinkEsteira.h"

#include <QPointer>
#include <QStringView>

#include <functional>

class TServidorEsteira;

// The length of the reading the controller's text starts with, once all of it has come: the 25
// characters of the reading string, the weight and its "g"; 0 before.
qsizetype FimLeituraTorfresma(QStringView texto);

class TLinkTorfresma : public TLinkEsteira {
public:
    // Each text a controller sends is handed to `recebido` on the caller's thread (the window's
    // event), where the server lives; `avisar` takes the operator's message of an overflowing
    // queue there.
    TLinkTorfresma(TRetornosPerifericos& retornos, QObject* contexto, std::function<void(const QString&)> recebido,
                   std::function<void(const QString&)> avisar);
    ~TLinkTorfresma() override;

    // Listens on the port; a failure is shown as a warning.
    void Abrir(quint16 porta);

    // On the server's thread.
    void Responder(const QString& resposta) override;
    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

protected:
    void Repetida(const TMensagemEsteira& mensagem) override;

private:
    void enviar(const QString& resposta, quint64 conexao);

    QPointer<TServidorEsteira> servidor_;
};
