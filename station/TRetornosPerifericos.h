#pragma once
// The latest text received on each peripheral link of the station. Device events on the window's
// thread replace a text whole; the reading thread reads copies. One lock guards every slot, so a
// reader never sees half of a replacement.
#include <QString>
#include <mutex>

enum class TFontePeriferico {
    ComPortLeitor,
    ComPortBalanca,
    ssClientBalanca,
    ssClientAutomatizacao,
    ssServerAutomatizacao,
    ControleValor,
};

class TRetornosPerifericos {
public:
    QString Ler(TFontePeriferico fonte) const;
    void Gravar(TFontePeriferico fonte, const QString& texto);

private:
    static constexpr int kFontes = 6;
    mutable std::mutex mutex_;
    QString textos_[kFontes];
};
