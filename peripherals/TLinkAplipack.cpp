#include "TLinkAplipack.h"

#include "RotinasBalanca.h"
#include "TClienteSocket.h"
#include "TextoCodePage.h"

#include <QThread>
#include <QTimer>

namespace {
// The controller's server is given a moment after the station's start before it is called.
constexpr unsigned long kPausaAberturaMs = 250;
// Pause before connecting again to a controller that dropped the link or refused it.
constexpr int kPausaReconexaoMs = 1000;
} // namespace

TLinkAplipack::TLinkAplipack(TRetornosPerifericos& retornos, QObject* contexto,
                             std::function<void(const QString&)> recebido)
    : retornos_(retornos)
    , socket_(new TClienteSocket)
{
    QObject::connect(socket_, &QTcpSocket::readyRead, contexto,
                     [socket = socket_, recebido = std::move(recebido)] { recebido(DeCodePage(socket->readAll())); });
    ReconectarQuandoCair();
}

void TLinkAplipack::ReconectarQuandoCair()
{
    // Without it the line would wait for boxes that can no longer arrive.
    QObject::connect(socket_, &QAbstractSocket::stateChanged, socket_, [this](QAbstractSocket::SocketState estado) {
        if (estado != QAbstractSocket::UnconnectedState || fechado_)
            return;
        QTimer::singleShot(kPausaReconexaoMs, socket_, [this] {
            if (!fechado_ && socket_->state() == QAbstractSocket::UnconnectedState)
                socket_->abrir(socket_->host(), socket_->porta());
        });
    });
}

TLinkAplipack::~TLinkAplipack()
{
    delete socket_.data();
}

void TLinkAplipack::Abrir(const QString& host, quint16 porta)
{
    QThread::msleep(kPausaAberturaMs);
    socket_->abrir(host, porta);
    VerificarConexaoSocket(*socket_);
}

TMensagemLink TLinkAplipack::ProximaMensagem(const TInterrupcao& interromper)
{
    return {retornos_.Aguardar(TFontePeriferico::ssClientAutomatizacao, interromper, true), {}};
}

void TLinkAplipack::Fechar()
{
    fechado_ = true;
    if (socket_)
        FecharDispositivo(socket_);
}
