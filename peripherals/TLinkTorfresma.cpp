#include "TLinkTorfresma.h"

#include "Advertencia.h"
#include "RotinasBalanca.h"
#include "TServidorEsteira.h"

#include <QMetaObject>
#include <QThread>

namespace {
constexpr unsigned long kPausaAberturaMs = 250;
const QString kAvisoPorta = QStringLiteral("Não foi possível abrir a porta de comunicação \"");
} // namespace

TLinkTorfresma::TLinkTorfresma(TRetornosPerifericos& retornos, std::function<void(const QString&)> recebido)
    : retornos_(retornos)
    , servidor_(new TServidorEsteira(std::move(recebido)))
{
}

TLinkTorfresma::~TLinkTorfresma()
{
    delete servidor_.data();
}

void TLinkTorfresma::Abrir(quint16 porta)
{
    QThread::msleep(kPausaAberturaMs);
    if (!servidor_->listen(QHostAddress::Any, porta))
        ExibirAdvertencia(kAvisoPorta + servidor_->errorString());
}

TMensagemLink TLinkTorfresma::ProximaMensagem(const TInterrupcao& interromper)
{
    return {retornos_.Aguardar(TFontePeriferico::ssServerAutomatizacao, interromper, true), {}};
}

void TLinkTorfresma::Responder(const QString& resposta)
{
    TServidorEsteira* servidor = servidor_.data();
    if (!servidor)
        return;
    QMetaObject::invokeMethod(servidor, [servidor, resposta] { servidor->Responder(resposta); }, Qt::QueuedConnection);
}

TVigiaDispositivo TLinkTorfresma::Vigia() const
{
    return [servidor = servidor_, &retornos = retornos_] {
        TEstadoDispositivo estado{QStringLiteral("Esteira Torfresma"), SituacaoDispositivo::Perdido, {},
                                  retornos.LerRecebido(TFontePeriferico::ssServerAutomatizacao).momentoMs};
        if (!servidor || !servidor->isListening())
            estado.detalhe = QStringLiteral("porta não aberta");
        else if (servidor->ClientesConectados() > 0)
            estado.situacao = SituacaoDispositivo::Conectado;
        else
            // The controller connects to the station: all the station can do is wait for it.
            estado.situacao = SituacaoDispositivo::Aguardando;
        return estado;
    };
}

void TLinkTorfresma::Fechar()
{
    if (servidor_)
        FecharDispositivo(servidor_);
}
