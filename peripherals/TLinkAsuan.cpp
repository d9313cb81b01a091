#include "TLinkAsuan.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace {
// Pause between two looks at the data-ready tag while no reading is ready.
constexpr unsigned long kPausaDsrMs = 100;
// How long the PLC may take to withdraw a reading the station took, and how often it is asked.
constexpr qint64 kLiberacaoMs = 5000;
constexpr unsigned long kPausaLiberacaoMs = 20;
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
    monitorar_(QStringLiteral("Inicio GetValue(PLC)"));
    monitorar_(QStringLiteral("Info: Aguardando DSR = Valida DSR = 1 para inciar leitura da tag's \"GetValue myitemdata99\""));
    QString DSR = QStringLiteral("0");
    if (const std::optional<QString> valor = Cliente().Ler(kSlotIdentificador)) {
        DSR = *valor;
        if (DSR != QStringLiteral("1"))
            retiradaIncerta_ = false;
        visto_->ultimaRespostaMs = QDateTime::currentMSecsSinceEpoch();
        if (visto_->semResposta.exchange(false))
            relatar_(QStringLiteral("PLC reconectado"));
    } else if (!visto_->semResposta) {
        // The PLC is asked again every cycle while it is out of reach: one error tells the outage,
        // instead of one a cycle.
        visto_->semResposta = true;
        mensagem.codigoErro = QStringLiteral("ERROR_9996");
        relatar_(QStringLiteral("PLC perdido: reconectando"));
    }
    monitorar_(QStringLiteral("Valor DSR(PLC): ") + DSR);
    monitorar_(QStringLiteral("GetValue Posições 0 - 31"));
    if (DSR != QStringLiteral("1")) {
        if (!interromper())
            QThread::msleep(kPausaDsrMs);
        return mensagem;
    }
    leituraTomada_ = true;
    for (int i = 0; i <= kUltimoSlotLeitura; ++i) {
        const std::optional<QString> valor = Cliente().Ler(i);
        bool inteiro = false;
        const int codigo = valor ? valor->trimmed().toInt(&inteiro) : 0;
        // A register holds 0 where the reading has no character; a code past 8 bits is no character.
        if (!valor || (!valor->isEmpty() && (!inteiro || codigo < 0 || codigo > 255))) {
            mensagem.codigoErro = QStringLiteral("ERROR_9997");
            break;
        }
        if (codigo != 0)
            mensagem.texto += QChar(codigo);
        monitorar_(QStringLiteral("\"GetValue myitemdata%1\" : valor retornado %2").arg(i).arg(*valor));
    }
    // A reading the cycle will not process (its data unreadable, or no characters) is still taken:
    // the ready flag drops so the PLC moves on, instead of offering the same reading, and its
    // error row, cycle after cycle.
    if (mensagem.texto.isEmpty())
        Pronto(false, interromper);
    // The PLC went out of reach before it withdrew the last reading, and offers it still: the word
    // that it was taken never reached the PLC. It is told again, and the box has no second cycle.
    if (retiradaIncerta_ && mensagem.codigoErro.isEmpty() && !mensagem.texto.isEmpty()
        && mensagem.texto == ultimaLeitura_) {
        monitorar_(QStringLiteral("O PLC oferece de novo a leitura já tomada"));
        Pronto(false, interromper);
        Pronto(true, interromper);
        return {};
    }
    ultimaLeitura_ = mensagem.texto;
    retiradaIncerta_ = false;
    return mensagem;
}

void TLinkAsuan::Pronto(bool pronto, const TInterrupcao& interromper)
{
    if (pronto)
        AguardarLiberacaoLeitura(interromper);
    if (!janela_)
        return;
    QMetaObject::invokeMethod(
        janela_, [sessao = sessao_, valor = pronto ? QStringLiteral("1") : QStringLiteral("0")] {
            sessao->cliente.Escrever(kSlotEscrita, valor);
        },
        Qt::AutoConnection);
}

void TLinkAsuan::AguardarLiberacaoLeitura(const TInterrupcao& interromper)
{
    if (!leituraTomada_)
        return;
    leituraTomada_ = false;
    QElapsedTimer espera;
    espera.start();
    while (!interromper() && espera.elapsed() < kLiberacaoMs) {
        const std::optional<QString> dsr = Cliente().Ler(kSlotIdentificador);
        if (!dsr) {
            retiradaIncerta_ = true;
            return;
        }
        if (*dsr != QStringLiteral("1"))
            return;
        QThread::msleep(kPausaLiberacaoMs);
    }
    monitorar_(QStringLiteral("O PLC não retirou a leitura anterior (DSR = 1)"));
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
