#pragma once
// Takes the warnings shown while it lives, instead of modal boxes, and puts the display back.
#include "Advertencia.h"

#include <QStringList>

class CapturaAdvertencias {
public:
    CapturaAdvertencias()
        : anterior_(DefinirExibicaoAdvertencia([this](const QString& texto) { textos_.append(texto); }))
    {
    }
    ~CapturaAdvertencias() { DefinirExibicaoAdvertencia(anterior_); }
    CapturaAdvertencias(const CapturaAdvertencias&) = delete;
    CapturaAdvertencias& operator=(const CapturaAdvertencias&) = delete;

    const QStringList& textos() const { return textos_; }

private:
    TExibicaoAdvertencia anterior_;
    QStringList textos_;
};
