#pragma once
// An Asuan conveyor's PLC, read through the tag library: the PLC raises its data-ready tag (slot
// 99) with a box's reading in the 32 data tags (slots 0 to 31, one character code each); the
// station's ready tag (slot 98) says whether it waits for a box. The station's start-up loads the
// library, connects and registers the tags through Biblioteca() and Cliente(), reporting each step.
// The reading thread keeps the handshake: it writes the ready tag itself, in order with its reads,
// so that the PLC has each value before the station reads on; the window's thread writes it only
// when the station stops. A ready tag the PLC did not get is written again, so that the PLC never
// offers a reading the station has taken.
#include "BibliotecaTagsPlc.h"
#include "TClientePlc.h"
#include "TLinkLeitura.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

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
    // any thread. Built on the window's thread.
    TLinkAsuan(std::function<void(const QString&)> monitorar, std::function<void(const QString&)> relatar);

    TBibliotecaTagsPlc& Biblioteca() { return biblioteca_; }
    TClientePlc& Cliente() { return cliente_; }

    // A look at the data-ready tag, and the reading when it is raised; a look that raises the ready
    // tag, or sees the reading taken withdrawn, is followed by another at once. With nothing to
    // take it pauses a moment, so that the reading thread's loop is the wait for a box. The
    // reading taken, still on offer unchanged, is not taken again. A reading with no characters is no box: it is
    // asked again, the ready tag up. ERROR_9996 when the data-ready tag cannot be read, ERROR_9997
    // when a data tag cannot be read or holds no character code. A data-ready tag that cannot be
    // read decides nothing: a reading taken stays taken until the PLC withdraws it or offers
    // another.
    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;
    // Ready again ("1") once the PLC has withdrawn the reading the station took, or has held the
    // ready tag at 0 long enough to have seen it; "0" at once. On the window's thread (the station
    // stopping) the tag is written "0" for good and the cycle's handshake left as it is.
    void Pronto(bool pronto, const TInterrupcao& interromper) override;
    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

private:
    // Reads the data-ready tag, telling the PLC lost or back; nullopt when it cannot be read.
    std::optional<QString> LerDsr(TMensagemLink& mensagem);
    // Reads the data tags of the reading on offer; true when the look ends with it: a reading
    // taken, or one cut short by a PLC that stopped answering.
    bool LerOferta(TMensagemLink& mensagem);
    void LerDados(TMensagemLink& mensagem);
    // Writes to the PLC the ready tag the handshake owes it, unless the PLC holds it already:
    // "0" while a reading taken is neither withdrawn nor held at 0 long enough, else what the
    // cycle asked for.
    void AcertarPronto();
    // False when the write failed, or the station has stopped and the value is "1".
    bool EscreverPronto(bool pronto);

    std::function<void(const QString&)> monitorar_;
    std::function<void(const QString&)> relatar_;
    QThread* const threadJanela_ = QThread::currentThread();
    TBibliotecaTagsPlc biblioteca_;
    TClientePlc cliente_{biblioteca_};

    // Once the station has stopped, the ready tag stays at 0: held with the writes.
    QMutex escrita_;
    bool parado_ = false;

    // The handshake, kept by the reading thread.
    // What the cycle last asked for: waiting for a box, or busy with one.
    bool prontoPedido_ = false;
    // The ready tag the PLC holds, as last written; unknown after a failed write and while the
    // PLC does not answer (it may have restarted meanwhile).
    std::optional<bool> prontoNoPlc_;
    // A reading taken whose withdrawal has not been seen yet, as it was read.
    std::optional<TMensagemLink> leituraTomada_;
    // This look's reading was cut short by a PLC that stopped answering: it is not taken, and
    // stays on offer to be read whole once the PLC answers again.
    bool leituraIncompleta_ = false;
    // Since the PLC was told the reading was taken; invalid until it has been.
    QElapsedTimer avisado_;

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
