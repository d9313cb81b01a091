#include "TClienteSocket.h"

TClienteSocket::TClienteSocket(QObject* parent)
    : QTcpSocket(parent)
{
}

QString TClienteSocket::host() const
{
    return host_;
}

quint16 TClienteSocket::porta() const
{
    return porta_;
}

void TClienteSocket::abrir(const QString& host, quint16 porta)
{
    host_ = host;
    porta_ = porta;
    connectToHost(host, porta);
}

bool TClienteSocket::ativo() const
{
    return state() == ConnectedState;
}
