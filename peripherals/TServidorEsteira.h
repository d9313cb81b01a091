#pragma once
// The station's server for a conveyor controller that connects to it (Torfresma): it listens on
// the line's port, hands every text a client sends to the window as text of the Windows code
// page, and answers the first client still connected. Socket errors are dropped: a controller
// that goes away simply stops sending.
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

class TServidorEsteira : public QTcpServer {
    Q_OBJECT
public:
    explicit TServidorEsteira(std::function<void(const QString& texto)> recebido, QObject* parent = nullptr);

    // Sends the text, in the Windows code page and without a terminator, to the first client
    // connected; nothing when none is.
    void Responder(const QString& texto);
    int ClientesConectados() const;

private:
    void aceitar();

    std::function<void(const QString&)> recebido_;
    QList<QPointer<QTcpSocket>> clientes_;
};
