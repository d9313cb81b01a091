#include "TRetornosPerifericos.h"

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
    ++slot.numero;
}
