/*
 * Accepts client sockets and passes what each one sends, decoded from the code page, to the
 * recebido_ callback along with the connection's number. aceitar() wires each socket's signals and
 * lists it in clientes_, which Responder() and ClientesConectados() then search. The list holds
 * QPointers, so a socket already deleted reads as null there until the next acceptance prunes it.
 */
#include "TServidorEsteira.h"

#include "TextoCodePage.h"

namespace {
bool conectado(const QPointer<QTcpSocket>& socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}
} // namespace

TServidorEsteira::TServidorEsteira(std::function<void(const QString&, quint64)> recebido,
                                   std::function<void(quint64)> encerrada, QObject* parent)
    : QTcpServer(parent)
    , recebido_(std::move(recebido))
    , encerrada_(std::move(encerrada))
{
    connect(this, &QTcpServer::newConnection, this, &TServidorEsteira::aceitar);
}

void TServidorEsteira::aceitar()
{
    clientes_.removeIf([](const TCliente& c) { return c.socket.isNull(); });
    while (QTcpSocket* cliente = nextPendingConnection()) {
        const quint64 numero = ++conexoes_;
        clientes_.append({numero, cliente});
        // TCP keeps no message boundaries: one call may carry part of a message or several
        // together.
        connect(cliente, &QTcpSocket::readyRead, this,
                [this, cliente, numero] { recebido_(DeCodePage(cliente->readAll()), numero); });
        connect(cliente, &QTcpSocket::disconnected, this, [this, numero] { encerrada_(numero); });
        connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
    }
}

void TServidorEsteira::Responder(const QString& texto, quint64 conexao)
{
    QPointer<QTcpSocket> destino;
    for (const TCliente& cliente : std::as_const(clientes_))
        if (cliente.numero == conexao && conectado(cliente.socket))
            destino = cliente.socket;
    // Fallback pass: once destino is set the condition fails for the remaining clients, so the
    // earliest accepted one still connected wins.
    for (const TCliente& cliente : std::as_const(clientes_))
        if (!destino && conectado(cliente.socket))
            destino = cliente.socket;
    if (!destino)
        return;
    destino->write(ParaCodePage(texto));
    destino->flush();
}

int TServidorEsteira::ClientesConectados() const
{
    int n = 0;
    for (const TCliente& cliente : clientes_)
        n += conectado(cliente.socket) ? 1 : 0;
    return n;
}
