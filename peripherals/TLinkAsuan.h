#pragma once
// An Asuan conveyor's PLC, read through the tag library: the PLC raises its data-ready tag (slot
// 99) with a box's reading in the 32 data tags (slots 0 to 31, one character code each); the
// station's ready tag (slot 98) says whether it waits for a box. The station's start-up loads the
// library, connects and registers the tags through Biblioteca() and Cliente(), reporting each step.
// The PLC is read on the reading thread; the ready tag is written on the window's thread, as the
// station's status steps run there, so the session is shared by both. The reading thread waits for
// each write's result: a ready tag the PLC did not get is written again, so that the PLC never
// offers a reading the station has taken.
#include "BibliotecaTagsPlc.h"
#include "TClientePlc.h"
#include "TLinkLeitura.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class TLinkAsuan : public TLinkLeitura {
public:
    static constexpr int kSlotEscrita = 98;
    static constexpr int kSlotIdentificador = 99;
    static constexpr int kUltimoSlotLeitura = 31;

    // `monitorar` takes the lines of the station's log and `relatar` the PLC lost and back, from
    // any thread; the ready tag is written on the thread of `janela`.
    TLinkAsuan(std::function<void(const QString&)> monitorar, std::function<void(const QString&)> relatar,
               QObject* janela);

    TBibliotecaTagsPlc& Biblioteca() { return sessao_->biblioteca; }
    TClientePlc& Cliente() { return sessao_->cliente; }

    // One look at the data-ready tag, and the reading when it is raised; with nothing ready it
    // pauses a moment, so that the reading thread's loop is the wait for a box. ERROR_9996 when
    // the data-ready tag cannot be read, ERROR_9997 when a data tag cannot be read or holds no
    // character code. A data-ready tag that cannot be read decides nothing: a reading taken stays
    // taken until the PLC is seen to withdraw it.
    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;
    // Ready again ("1") only once the PLC has withdrawn the reading the station took, so that it
    // never offers the same reading twice; "0" at once. On the window's thread (the station
    // stopping) the tag is written at once and the cycle's handshake left as it is.
    void Pronto(bool pronto, const TInterrupcao& interromper) override;
    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

private:
    // Reads the data tags of the reading on offer into the message.
    void LerDados(TMensagemLink& mensagem, const TInterrupcao& interromper);
    // Writes to the PLC the ready tag the handshake owes it, unless the PLC holds it already:
    // "0" while a reading taken is not withdrawn, else what the cycle asked for. False while the
    // PLC does not hold it.
    bool AcertarPronto(const TInterrupcao& interromper);
    // False while a reading taken is still on offer (DSR "1") and within the time the PLC has to
    // withdraw it; the station is ready again once it is withdrawn.
    bool RetiradaConcluida(const QString& DSR, const TInterrupcao& interromper);
    // Writes the ready tag on the window's thread and waits for the result: false when the write
    // failed, the window is gone or the reading thread is asked to end first.
    bool EscreverPronto(bool pronto, const TInterrupcao& interromper);

    // A write queued to the window's thread may run after the link is gone: it holds the session.
    struct TSessao {
        TBibliotecaTagsPlc biblioteca;
        TClientePlc cliente{biblioteca};
    };

    std::function<void(const QString&)> monitorar_;
    std::function<void(const QString&)> relatar_;
    QPointer<QObject> janela_;
    std::shared_ptr<TSessao> sessao_ = std::make_shared<TSessao>();

    // The handshake, kept by the reading thread.
    // What the cycle last asked for: waiting for a box, or busy with one.
    bool prontoPedido_ = false;
    // The ready tag the PLC holds, as last written; unknown after a failed write and while the
    // PLC does not answer (it may have restarted meanwhile).
    std::optional<bool> prontoNoPlc_;
    // A reading taken whose withdrawal has not been seen yet.
    bool leituraTomada_ = false;
    // This look's reading was cut short by a PLC that stopped answering: it is not taken, and
    // stays on offer to be read whole once the PLC answers again.
    bool leituraIncompleta_ = false;
    // Since the reading was taken, and again once the PLC was told.
    QElapsedTimer retirada_;

    // What the reading thread saw of the PLC, for the window's strip.
    struct TVistoPlc {
        // The data-ready tag could not be read in the last look: the outage has been told
        // already, and the library connects again at the next look.
        std::atomic<bool> semResposta{false};
        // When the PLC last answered, in ms since the epoch; 0 before its first answer.
        std::atomic<qint64> ultimaRespostaMs{0};
    };
    std::shared_ptr<TVistoPlc> visto_ = std::make_shared<TVistoPlc>();
};
