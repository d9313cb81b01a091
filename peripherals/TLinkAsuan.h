#pragma once
// An Asuan conveyor's PLC, read through the tag library: the PLC raises its data-ready tag (slot
// 99) with a box's reading in the 32 data tags (slots 0 to 31, one character code each); the
// station's ready tag (slot 98) says whether it waits for a box. The station's start-up loads the
// library, connects and registers the tags through Biblioteca() and Cliente(), reporting each step.
// The PLC is read on the reading thread; the ready tag is written on the window's thread, as the
// station's status steps run there, so the session is shared by both.
#include "BibliotecaTagsPlc.h"
#include "TClientePlc.h"
#include "TLinkLeitura.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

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
    // the data-ready tag cannot be read, ERROR_9997 when a data tag holds no character code. The
    // reading taken last, offered again by a PLC that was out of reach meanwhile, is not handed on.
    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;
    // Ready again ("1") only once the PLC has withdrawn the reading the station took, so that
    // it never offers the same reading twice; "0" at once. Written at once when called on the
    // window's thread, else queued to it.
    void Pronto(bool pronto, const TInterrupcao& interromper) override;
    void Fechar() override;
    TVigiaDispositivo Vigia() const override;

private:
    void AguardarLiberacaoLeitura(const TInterrupcao& interromper);

    // A write queued to the window's thread may run after the link is gone: it holds the session.
    struct TSessao {
        TBibliotecaTagsPlc biblioteca;
        TClientePlc cliente{biblioteca};
    };

    std::function<void(const QString&)> monitorar_;
    std::function<void(const QString&)> relatar_;
    QPointer<QObject> janela_;
    std::shared_ptr<TSessao> sessao_ = std::make_shared<TSessao>();
    bool leituraTomada_ = false;
    // The last reading handed to the cycle, and whether the PLC went out of reach before the
    // station saw it withdraw that reading.
    QString ultimaLeitura_;
    bool retiradaIncerta_ = false;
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
