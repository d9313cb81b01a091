#include "TLinkAplipack.h"

#include "RotinasBalanca.h"
#include "TClienteSocket.h"
#include "TReconexaoDispositivo.h"
#include "TextoCodePage.h"

#include <QThread>

namespace {
// The controller's server is given a moment after the station's start before it is called.
constexpr unsigned long kPausaAberturaMs = 250;
} // namespace

TLinkAplipack::TLinkAplipack(TRetornosPerifericos& retornos, QObject* contexto,
                             std::function<void(const QString&)> recebido, std::function<void(const QString&)> relatar)
    : retornos_(retornos)
    , socket_(new TClienteSocket)
{
    QObject::connect(socket_, &QTcpSocket::readyRead, contexto,
                     [socket = socket_, recebido = std::move(recebido)] { recebido(DeCodePage(socket->readAll())); });
    // Without it the line would wait for boxes that can no longer arrive.
    reconexao_ = VigiarSocket(*socket_, QStringLiteral("Controlador Aplipack"), std::move(relatar));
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

TVigiaDispositivo TLinkAplipack::Vigia() const
{
    return [socket = socket_, &retornos = retornos_] {
        return TEstadoDispositivo{QStringLiteral("Esteira Aplipack"), SituacaoSocket(socket), {},
                                  retornos.LerRecebido(TFontePeriferico::ssClientAutomatizacao).momentoMs};
    };
}

void TLinkAplipack::Fechar()
{
    if (reconexao_)
        reconexao_->Parar();
    if (socket_)
        FecharDispositivo(socket_);
}
