#pragma once
// The station's server for a conveyor controller that connects to it (Torfresma): it listens on
// the line's port and hands every text a client sends to the window as text of the Windows code
// page, with the number of the connection it came on, counted from 1. Socket errors are
// dropped: a controller that goes away simply stops sending.
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

class TServidorEsteira : public QTcpServer {
    Q_OBJECT
public:
    // `encerrada` is told the number of each connection that ends.
    TServidorEsteira(std::function<void(const QString& texto, quint64 conexao)> recebido,
                     std::function<void(quint64 conexao)> encerrada, QObject* parent = nullptr);

    // Sends the text, in the Windows code page and without a terminator, on the connection; when
    // it is no longer connected, on the first client connected; nothing when none is.
    void Responder(const QString& texto, quint64 conexao);
    int ClientesConectados() const;

private:
    struct TCliente {
        quint64 numero;
        QPointer<QTcpSocket> socket;
    };

    void aceitar();

    std::function<void(const QString&, quint64)> recebido_;
    std::function<void(quint64)> encerrada_;
    QList<TCliente> clientes_;
    quint64 conexoes_ = 0;
};
