#include "TLinkAsuan.h"

#include <QDateTime>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <future>
#include <utility>

namespace {
using namespace std::chrono_literals;

// Pause between two looks at the data-ready tag while no reading is ready.
constexpr unsigned long kPausaDsrMs = 100;
// How long the PLC, answering, may take to withdraw a reading the station took.
constexpr qint64 kLiberacaoMs = 5000;
// How often a reading thread waiting for a write on the window's thread looks at its stop request.
constexpr auto kPausaEscrita = 10ms;

QString ValorPronto(bool pronto)
{
    return pronto ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

TLinkAsuan::TLinkAsuan(std::function<void(const QString&)> monitorar, std::function<void(const QString&)> relatar,
                       QObject* janela)
    : monitorar_(std::move(monitorar))
    , relatar_(std::move(relatar))
    , janela_(janela)
{
}

TMensagemLink TLinkAsuan::ProximaMensagem(const TInterrupcao& interromper)
{
    TMensagemLink mensagem;
    leituraIncompleta_ = false;
    monitorar_(QStringLiteral("Inicio GetValue(PLC)"));
    monitorar_(QStringLiteral("Info: Aguardando DSR = Valida DSR = 1 para inciar leitura da tag's \"GetValue myitemdata99\""));
    const std::optional<QString> DSR = Cliente().Ler(kSlotIdentificador);
    if (DSR) {
        visto_->ultimaRespostaMs = QDateTime::currentMSecsSinceEpoch();
        if (visto_->semResposta.exchange(false))
            relatar_(QStringLiteral("PLC reconectado"));
    } else {
        prontoNoPlc_.reset();
        // The PLC is asked again every cycle while it is out of reach: one error tells the outage,
        // instead of one a cycle.
        if (!visto_->semResposta.exchange(true)) {
            mensagem.codigoErro = QStringLiteral("ERROR_9996");
            relatar_(QStringLiteral("PLC perdido: reconectando"));
        }
    }
    monitorar_(QStringLiteral("Valor DSR(PLC): ") + DSR.value_or(QStringLiteral("0")));
    monitorar_(QStringLiteral("GetValue Posições 0 - 31"));
    if (DSR && AcertarPronto(interromper) && RetiradaConcluida(*DSR, interromper) && *DSR == QStringLiteral("1")) {
        LerDados(mensagem, interromper);
        return mensagem;
    }
    if (!interromper())
        QThread::msleep(kPausaDsrMs);
    return mensagem;
}

void TLinkAsuan::LerDados(TMensagemLink& mensagem, const TInterrupcao& interromper)
{
    for (int i = 0; i <= kUltimoSlotLeitura; ++i) {
        const std::optional<QString> valor = Cliente().Ler(i);
        bool inteiro = false;
        const int codigo = valor ? valor->trimmed().toInt(&inteiro) : 0;
        // A register holds 0 where the reading has no character; a code past 8 bits is no character.
        if (!valor || (!valor->isEmpty() && (!inteiro || codigo < 0 || codigo > 255))) {
            mensagem.codigoErro = QStringLiteral("ERROR_9997");
            leituraIncompleta_ = !valor;
            break;
        }
        if (codigo != 0)
            mensagem.texto += QChar(codigo);
        monitorar_(QStringLiteral("\"GetValue myitemdata%1\" : valor retornado %2").arg(i).arg(*valor));
    }
    if (leituraIncompleta_)
        return;
    leituraTomada_ = true;
    retirada_.start();
    // A reading the cycle will not process (a data tag holding no character, or no characters at
    // all) is still taken: the ready flag drops so the PLC moves on, instead of offering the same
    // reading, and its error row, cycle after cycle. A failed write is written again at the next
    // look.
    if (mensagem.texto.isEmpty())
        AcertarPronto(interromper);
}

void TLinkAsuan::Pronto(bool pronto, const TInterrupcao& interromper)
{
    if (janela_ && QThread::currentThread() == janela_->thread()) {
        // The station stops: its session closes next, nothing is left to write again with.
        EscreverPronto(pronto, interromper);
        return;
    }
    // The PLC keeps offering a reading the station could not read whole.
    if (!pronto && leituraIncompleta_)
        return;
    prontoPedido_ = pronto;
    AcertarPronto(interromper);
}

bool TLinkAsuan::AcertarPronto(const TInterrupcao& interromper)
{
    const bool devido = prontoPedido_ && !leituraTomada_;
    if (prontoNoPlc_ == devido)
        return true;
    if (!EscreverPronto(devido, interromper)) {
        prontoNoPlc_.reset();
        monitorar_(QStringLiteral("Falha ao escrever DTR = ") + ValorPronto(devido));
        return false;
    }
    prontoNoPlc_ = devido;
    if (leituraTomada_)
        retirada_.start();
    return true;
}

bool TLinkAsuan::RetiradaConcluida(const QString& DSR, const TInterrupcao& interromper)
{
    if (!leituraTomada_)
        return true;
    if (DSR == QStringLiteral("1")) {
        if (retirada_.elapsed() < kLiberacaoMs)
            return false;
        monitorar_(QStringLiteral("O PLC não retirou a leitura anterior (DSR = 1)"));
    }
    leituraTomada_ = false;
    return AcertarPronto(interromper);
}

bool TLinkAsuan::EscreverPronto(bool pronto, const TInterrupcao& interromper)
{
    if (!janela_)
        return false;
    if (QThread::currentThread() == janela_->thread())
        return Cliente().Escrever(kSlotEscrita, ValorPronto(pronto));
    // A write the window drops unrun (the window gone) breaks its promise.
    auto resultado = std::make_shared<std::promise<bool>>();
    std::future<bool> escrito = resultado->get_future();
    QMetaObject::invokeMethod(
        janela_,
        [sessao = sessao_, valor = ValorPronto(pronto), resultado = std::move(resultado)] {
            resultado->set_value(sessao->cliente.Escrever(kSlotEscrita, valor));
        },
        Qt::QueuedConnection);
    while (escrito.wait_for(kPausaEscrita) != std::future_status::ready)
        if (interromper())
            return false;
    try {
        return escrito.get();
    } catch (const std::future_error&) {
        return false;
    }
}

TVigiaDispositivo TLinkAsuan::Vigia() const
{
    return [visto = visto_] {
        TEstadoDispositivo estado{QStringLiteral("PLC Asuan"), SituacaoDispositivo::Aguardando, {}, visto->ultimaRespostaMs};
        if (visto->semResposta)
            estado.situacao = SituacaoDispositivo::Reconectando;
        else if (estado.ultimoDadoMs > 0)
            estado.situacao = SituacaoDispositivo::Conectado;
        return estado;
    };
}

void TLinkAsuan::Fechar()
{
    Cliente().Desconectar();
}
