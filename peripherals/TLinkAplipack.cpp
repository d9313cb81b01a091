#include "TLinkAplipack.h"

#include "MensagemAplipack.h"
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
                             std::function<void(const QString&)> recebido, std::function<void(const QString&)> relatar,
                             std::function<void(const QString&)> avisar)
    : TLinkEsteira(retornos, FimMensagemAplipack, contexto, std::move(avisar))
    , socket_(new TClienteSocket)
{
    QObject::connect(socket_, &QTcpSocket::readyRead, contexto,
                     [this, socket = socket_, recebido = std::move(recebido)] {
                         const QString texto = DeCodePage(socket->readAll());
                         fila_.Receber(texto);
                         recebido(texto);
                     });
    // What a dropped link left of a message is all of it that will come.
    QObject::connect(socket_, &QTcpSocket::disconnected, contexto, [this] { fila_.Encerrar(0); });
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
