#include "TReconexaoDispositivo.h"

#include "TClienteSocket.h"

#include <algorithm>

const EsperasReconexao& EsperasReconexaoEstacao()
{
    using namespace std::chrono_literals;
    static const EsperasReconexao esperas{1s, 2s, 5s, 10s};
    return esperas;
}

std::chrono::milliseconds EsperaReconexao(int tentativa, const EsperasReconexao& esperas)
{
    return esperas[static_cast<std::size_t>(std::clamp(tentativa, 0, int(esperas.size()) - 1))];
}

TReconexaoDispositivo::TReconexaoDispositivo(QString nome, std::function<bool()> reabrir,
                                             std::function<void(const QString&)> relatar, QObject* parent,
                                             EsperasReconexao esperas)
    : QObject(parent)
    , nome_(std::move(nome))
    , reabrir_(std::move(reabrir))
    , relatar_(std::move(relatar))
    , esperas_(std::move(esperas))
{
    Q_ASSERT(!esperas_.empty());
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TReconexaoDispositivo::Tentar);
}

void TReconexaoDispositivo::Perdido()
{
    if (parado_ || Reconectando())
        return;
    relatar_(QStringLiteral("%1 perdido: reconectando").arg(nome_));
    tentativa_ = 0;
    timer_.start(EsperaReconexao(tentativa_, esperas_));
}

void TReconexaoDispositivo::Voltou()
{
    if (!Reconectando())
        return;
    timer_.stop();
    tentativa_ = -1;
    relatar_(QStringLiteral("%1 reconectado").arg(nome_));
}

SituacaoDispositivo TReconexaoDispositivo::Situacao() const
{
    if (!Reconectando())
        return SituacaoDispositivo::Conectado;
    return tentativa_ < int(esperas_.size()) ? SituacaoDispositivo::Reconectando : SituacaoDispositivo::Perdido;
}

void TReconexaoDispositivo::Tentar()
{
    if (parado_)
        return;
    if (reabrir_()) {
        Voltou();
        return;
    }
    if (Reconectando())
        timer_.start(EsperaReconexao(++tentativa_, esperas_));
}

TReconexaoDispositivo* VigiarSocket(TClienteSocket& socket, const QString& dispositivo,
                                    std::function<void(const QString&)> relatar)
{
    TClienteSocket* s = &socket;
    auto* reconexao = new TReconexaoDispositivo(
        dispositivo,
        [s] {
            s->abrir(s->host(), s->porta());
            return false;
        },
        std::move(relatar), s);
    QObject::connect(s, &QAbstractSocket::stateChanged, reconexao, [reconexao](QAbstractSocket::SocketState estado) {
        if (estado == QAbstractSocket::UnconnectedState)
            reconexao->Perdido();
    });
    QObject::connect(s, &QAbstractSocket::connected, reconexao, &TReconexaoDispositivo::Voltou);
    return reconexao;
}
