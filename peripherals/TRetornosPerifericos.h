#pragma once
// The latest text received on each peripheral link of the station. Device events on the window's
// thread replace a text whole; the reading thread reads copies. One lock guards every slot, so a
// reader never sees half of a replacement. Each slot also counts the texts written to it, so a
// reader that remembers the count tells a text that arrived since from one it has already seen,
// and the time of the last text tells when the device last spoke.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <mutex>

enum class TFontePeriferico {
    ComPortLeitor,
    ComPortBalanca,
    ssClientBalanca,
    ssClientAutomatizacao,
    ssServerAutomatizacao,
    ControleValor,
    // The reply the conveyor's controller heard for the last message used.
    RespostaEsteira,
};

struct TTextoRecebido {
    QString texto;
    // Texts written to the slot so far, this one included.
    quint64 numero = 0;
    // When it was written, in ms since the epoch; 0 before the first.
    qint64 momentoMs = 0;
};

class TRetornosPerifericos {
public:
    QString Ler(TFontePeriferico fonte) const;
    TTextoRecebido LerRecebido(TFontePeriferico fonte) const;
    void Gravar(TFontePeriferico fonte, const QString& texto);
    // Waits until the source's trimmed text is not empty, polling, and returns it; empty when
    // `interromper` says to stop first.
    QString Aguardar(TFontePeriferico fonte, const std::function<bool()>& interromper);

private:
    static constexpr int kFontes = 7;
    mutable std::mutex mutex_;
    TTextoRecebido textos_[kFontes];
};
