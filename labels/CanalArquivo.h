#pragma once
// A channel to a file or device path: a label file, /dev/usb/lp0, a serial device. abrir
// replaces a file's contents (a device simply opens); fechar writes what is still buffered, so
// a full disk can show up there rather than in escrever. After a failed escrever, fechar may
// fail too, on the same bytes; the caller keeps the first failure.
#include "CanalImpressora.h"

#include <QFile>
#include <QString>

class CanalArquivo : public CanalImpressora {
public:
    CanalArquivo(const QString& caminho, CodificacaoCanal codificacao);

    void abrir() override;
    void escrever(const QString& texto) override;
    void fechar() override;

private:
    QFile arquivo_;
    CodificacaoCanal codificacao_;
};
