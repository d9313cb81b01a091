/*
 * Accepts controllers as they connect and passes what they send to one callback. Accepted sockets
 * are kept in arrival order, and that order decides who gets an answer. The list holds guarded
 * pointers, because a socket deletes itself after it disconnects.
 */
#include "TServidorEsteira.h"

#include "TextoCodePage.h"

TServidorEsteira::TServidorEsteira(std::function<void(const QString& texto)> recebido, QObject* parent)
    : QTcpServer(parent), recebido_(std::move(recebido))
{
    connect(this, &QTcpServer::newConnection, this, &TServidorEsteira::aceitar);
}

void TServidorEsteira::aceitar()
{
    // Pointers to deleted sockets have become null; they are pruned here, when the next client
    // arrives.
    clientes_.removeAll(nullptr);
    // Drains the queue, in case several connections are pending.
    while (QTcpSocket* cliente = nextPendingConnection()) {
        clientes_.append(cliente);
        connect(cliente, &QTcpSocket::readyRead, this, [this, cliente] { recebido_(DeCodePage(cliente->readAll())); });
        connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
    }
}

void TServidorEsteira::Responder(const QString& texto)
{
    for (const QPointer<QTcpSocket>& cliente : std::as_const(clientes_)) {
        if (cliente && cliente->state() == QAbstractSocket::ConnectedState) {
            cliente->write(ParaCodePage(texto));
            cliente->flush();
            return;
        }
    }
}

int TServidorEsteira::ClientesConectados() const
{
    int n = 0;
    for (const QPointer<QTcpSocket>& cliente : clientes_)
        n += cliente && cliente->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return n;
}
