/*
 * Keeps the last text of each source under one mutex, and lets a thread wait for one by polling
 * copies of it, the lock free between looks.
 */
#include "TRetornosPerifericos.h"

#include <QDateTime>
#include <QThread>

namespace {
// Short enough that a stop request or a new text is seen at once.
constexpr unsigned long kPausaMs = 5;
} // namespace

QString TRetornosPerifericos::Ler(TFontePeriferico fonte) const
{
    return LerRecebido(fonte).texto;
}

TTextoRecebido TRetornosPerifericos::LerRecebido(TFontePeriferico fonte) const
{
    std::lock_guard trava(mutex_);
    return textos_[static_cast<int>(fonte)];
}

void TRetornosPerifericos::Gravar(TFontePeriferico fonte, const QString& texto)
{
    std::lock_guard trava(mutex_);
    TTextoRecebido& slot = textos_[static_cast<int>(fonte)];
    slot.texto = texto;
    // Counted even when the text equals the one before, so a repeat can be told from silence.
    ++slot.numero;
    slot.momentoMs = QDateTime::currentMSecsSinceEpoch();
}

QString TRetornosPerifericos::Aguardar(TFontePeriferico fonte, const std::function<bool()>& interromper)
{
    // A stop request wins over a text already in the slot.
    while (!interromper()) {
        const QString texto = Ler(fonte).trimmed();
        if (!texto.isEmpty())
            return texto;
        QThread::msleep(kPausaMs);
    }
    return {};
}
