#include "TLinkAsuan.h"

#include <QDateTime>
#include <QMutexLocker>

#include <utility>

namespace {

// Pause between two looks at the data-ready tag while no reading is ready.
constexpr unsigned long kPausaDsrMs = 100;
// Pause between two looks while the PLC has yet to withdraw the reading taken: it does within a
// scan or two of seeing the ready tag.
constexpr unsigned long kPausaRetiradaMs = 10;
// The ready tag stays at 0 this long at least once the PLC has it, unless the PLC withdraws the
// reading first: a few of the PLC's scans, time for it to see the reading taken. A PLC that
// withdraws a reading only when the ready tag is back at 1 gets it back after this.
constexpr qint64 kProntoBaixoMs = 200;
// How long after the PLC was told the reading taken may stay on offer unchanged: past it, the
// station takes it as offered again, as a PLC that never saw the station take it.
constexpr qint64 kLiberacaoMs = 5000;

QString ValorPronto(bool pronto)
{
    return pronto ? QStringLiteral("1") : QStringLiteral("0");
}

bool MesmaLeitura(const TMensagemLink& a, const TMensagemLink& b)
{
    return a.texto == b.texto && a.codigoErro == b.codigoErro;
}

} // namespace

TLinkAsuan::TLinkAsuan(std::function<void(const QString&)> monitorar, std::function<void(const QString&)> relatar)
    : monitorar_(std::move(monitorar))
    , relatar_(std::move(relatar))
{
}

TMensagemLink TLinkAsuan::ProximaMensagem(const TInterrupcao& interromper)
{
    TMensagemLink mensagem;
    leituraIncompleta_ = false;
    for (;;) {
        // An offer counts only when the PLC had the ready tag at 1 before its data-ready tag was read.
        const bool prontoAntes = prontoNoPlc_ == true;
        const bool tomadaAntes = leituraTomada_.has_value();
        const std::optional<QString> DSR = LerDsr(mensagem);
        if (!DSR)
            break;
        if (*DSR != QStringLiteral("1"))
            leituraTomada_.reset();
        AcertarPronto();
        if (prontoAntes && *DSR == QStringLiteral("1") && LerOferta(mensagem))
            return mensagem;
        // The PLC answers a ready tag just raised, or a reading just withdrawn, with its next offer.
        const bool acordoAvancou = (!prontoAntes && prontoNoPlc_ == true) || (tomadaAntes && !leituraTomada_);
        if (!acordoAvancou || interromper())
            break;
    }
    if (!interromper())
        QThread::msleep(leituraTomada_ ? kPausaRetiradaMs : kPausaDsrMs);
    return mensagem;
}

std::optional<QString> TLinkAsuan::LerDsr(TMensagemLink& mensagem)
{
    monitorar_(QStringLiteral("Inicio GetValue(PLC)"));
    monitorar_(QStringLiteral("Info: Aguardando DSR = Valida DSR = 1 para inciar leitura da tag's \"GetValue myitemdata99\""));
    const std::optional<QString> DSR = Cliente().Ler(kSlotIdentificador);
    if (DSR) {
        visto_->ultimaRespostaMs = QDateTime::currentMSecsSinceEpoch();
        if (visto_->semResposta.exchange(false))
            relatar_(QStringLiteral("PLC reconectado"));
    } else {
        prontoNoPlc_.reset();
        avisado_.invalidate();
        // The PLC is asked again every cycle while it is out of reach: one error tells the outage,
        // instead of one a cycle.
        if (!visto_->semResposta.exchange(true)) {
            mensagem.codigoErro = QStringLiteral("ERROR_9996");
            relatar_(QStringLiteral("PLC perdido: reconectando"));
        }
    }
    monitorar_(QStringLiteral("Valor DSR(PLC): ") + DSR.value_or(QStringLiteral("0")));
    monitorar_(QStringLiteral("GetValue Posições 0 - 31"));
    return DSR;
}

bool TLinkAsuan::LerOferta(TMensagemLink& mensagem)
{
    TMensagemLink lida;
    LerDados(lida);
    if (leituraIncompleta_) {
        mensagem = std::move(lida);
        return true;
    }
    if (lida.texto.isEmpty() && lida.codigoErro.isEmpty()) {
        monitorar_(QStringLiteral("Leitura sem caracteres (DSR = 1): lida de novo"));
        return false;
    }
    if (leituraTomada_ && MesmaLeitura(lida, *leituraTomada_)) {
        if (!avisado_.isValid() || avisado_.elapsed() < kLiberacaoMs)
            return false;
        monitorar_(QStringLiteral("O PLC não retirou a leitura anterior (DSR = 1)"));
    } else if (leituraTomada_) {
        // Not seen withdrawn, the reading taken may be being replaced while it is read: a new one
        // counts when a second read finds it again.
        TMensagemLink confirmada;
        LerDados(confirmada);
        if (leituraIncompleta_) {
            mensagem = std::move(confirmada);
            return true;
        }
        if (!MesmaLeitura(confirmada, lida))
            return false;
    }
    leituraTomada_ = lida;
    avisado_.invalidate();
    mensagem = std::move(lida);
    // A reading the cycle will not process (a data tag holding no character) is still taken: the
    // ready tag drops so the PLC moves on, instead of offering the same reading, and its error
    // row, cycle after cycle. A failed write is written again at the next look.
    if (mensagem.texto.isEmpty())
        AcertarPronto();
    return true;
}

void TLinkAsuan::LerDados(TMensagemLink& mensagem)
{
    for (int i = 0; i <= kUltimoSlotLeitura; ++i) {
        const std::optional<QString> valor = Cliente().Ler(i);
        bool inteiro = false;
        const int codigo = valor ? valor->trimmed().toInt(&inteiro) : 0;
        // A register holds 0 where the reading has no character; a code past 8 bits is no character.
        if (!valor || (!valor->isEmpty() && (!inteiro || codigo < 0 || codigo > 255))) {
            mensagem.codigoErro = QStringLiteral("ERROR_9997");
            leituraIncompleta_ = !valor;
            return;
        }
        if (codigo != 0)
            mensagem.texto += QChar(codigo);
        monitorar_(QStringLiteral("\"GetValue myitemdata%1\" : valor retornado %2").arg(i).arg(*valor));
    }
}

void TLinkAsuan::Pronto(bool pronto, const TInterrupcao&)
{
    if (QThread::currentThread() == threadJanela_) {
        // The station stops: its session closes next, and the reading thread writes no "1" after this.
        const QMutexLocker trava(&escrita_);
        parado_ = true;
        Cliente().Escrever(kSlotEscrita, ValorPronto(false));
        return;
    }
    // The PLC keeps offering a reading the station could not read whole.
    if (!pronto && leituraIncompleta_)
        return;
    prontoPedido_ = pronto;
    AcertarPronto();
}

void TLinkAsuan::AcertarPronto()
{
    const bool devido =
        prontoPedido_ && (!leituraTomada_ || (avisado_.isValid() && avisado_.elapsed() >= kProntoBaixoMs));
    if (prontoNoPlc_ == devido)
        return;
    if (!EscreverPronto(devido)) {
        prontoNoPlc_.reset();
        avisado_.invalidate();
        monitorar_(QStringLiteral("Falha ao escrever DTR = ") + ValorPronto(devido));
        return;
    }
    prontoNoPlc_ = devido;
    if (!devido && leituraTomada_)
        avisado_.start();
}

bool TLinkAsuan::EscreverPronto(bool pronto)
{
    const QMutexLocker trava(&escrita_);
    if (parado_ && pronto)
        return false;
    return Cliente().Escrever(kSlotEscrita, ValorPronto(pronto));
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
