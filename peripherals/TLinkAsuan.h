#pragma once
// An Asuan conveyor's PLC, read through the tag library: the PLC raises its data-ready tag (slot
// 99) with a box's reading in the 32 data tags (slots 0 to 31, one character code each); the
// station's ready tag (slot 98) says whether it waits for a box. The station's start-up loads the
// library, connects and registers the tags through Biblioteca() and Cliente(), reporting each step.
#include "BibliotecaTagsPlc.h"
#include "TClientePlc.h"
#include "TLinkLeitura.h"

#include <functional>

class TLinkAsuan : public TLinkLeitura {
public:
    static constexpr int kSlotEscrita = 98;
    static constexpr int kSlotIdentificador = 99;
    static constexpr int kUltimoSlotLeitura = 31;

    // `monitorar` takes the lines of the station's log, from any thread.
    explicit TLinkAsuan(std::function<void(const QString&)> monitorar) : monitorar_(std::move(monitorar)) {}

    TBibliotecaTagsPlc& Biblioteca() { return biblioteca_; }
    TClientePlc& Cliente() { return cliente_; }

    // One look at the data-ready tag, and the reading when it is raised; with nothing ready it
    // pauses a moment, so that the reading thread's loop is the wait for a box. ERROR_9996 when
    // the data-ready tag cannot be read, ERROR_9997 when a data tag holds no character code.
    TMensagemLink ProximaMensagem(const TInterrupcao& interromper) override;
    // Ready again ("1") only once the PLC has withdrawn the reading the station took, so that
    // it never offers the same reading twice; "0" at once.
    void Pronto(bool pronto, const TInterrupcao& interromper) override;
    void Fechar() override;

private:
    void AguardarLiberacaoLeitura(const TInterrupcao& interromper);

    std::function<void(const QString&)> monitorar_;
    TBibliotecaTagsPlc biblioteca_;
    TClientePlc cliente_{biblioteca_};
    bool leituraTomada_ = false;
};
