/*
 * Takes the conveyor's messages off the queue one at a time and decides what each is to the
 * reading thread: a dropped one, a repeat or a new box. Only a new box is recorded in
 * ControleValor, the text later messages are compared with.
 */
#include "TLinkEsteira.h"

#include <QMetaObject>
#include <QPointer>

namespace {
const QString kAvisoFilaCheia = QStringLiteral(
    "A esteira envia caixas mais rápido do que a estação as processa: caixas foram descartadas e registradas com erro.");
const QString kDescartada = QStringLiteral("fila de mensagens da esteira cheia, mensagem descartada");
} // namespace

TLinkEsteira::TLinkEsteira(TRetornosPerifericos& retornos, TFimMensagem fimMensagem, QObject* contexto,
                           std::function<void(const QString&)> avisar)
    : retornos_(retornos)
    , fila_(std::move(fimMensagem), [contexto = QPointer<QObject>(contexto), avisar = std::move(avisar)] {
        if (contexto)
            QMetaObject::invokeMethod(contexto, [avisar] { avisar(kAvisoFilaCheia); }, Qt::QueuedConnection);
    })
{
}

TMensagemLink TLinkEsteira::ProximaMensagem(const TInterrupcao& interromper)
{
    while (true) {
        atual_ = fila_.Proxima(interromper);
        if (atual_.texto.isEmpty())
            return {};
        // Checked before the comparison and never recorded, so a dropped message that is sent
        // again can still be taken as a new box.
        if (atual_.descartada) {
            QString detalhe = kDescartada;
            if (atual_.descartadasSemTexto > 0)
                detalhe += QStringLiteral(" (e mais %1 sem registro da mensagem)").arg(atual_.descartadasSemTexto);
            return {atual_.texto, QStringLiteral("ERROR_9999"), detalhe};
        }
        if (atual_.texto != retornos_.Ler(TFontePeriferico::ControleValor)) {
            // Recorded before it is handed over, so the same text coming next counts as a repeat
            // whatever becomes of this box.
            retornos_.Gravar(TFontePeriferico::ControleValor, atual_.texto);
            return {atual_.texto, {}};
        }
        Repetida(atual_);
    }
}

void TLinkEsteira::Repetida(const TMensagemEsteira&) {}
