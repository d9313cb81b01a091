#pragma once
// The current printer in text mode: the text is laid out as plain lines in a fixed-pitch font and
// printed through the printer's driver, for printers that do not speak a label language.
#include "CanalImpressora.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

class CanalImpressoraTexto : public CanalImpressora {
public:
    CanalImpressoraTexto();
    ~CanalImpressoraTexto() override;

    // Selecao when there is no current printer or Qt cannot use it; Abertura when the print job
    // cannot be started.
    void abrir() override;
    void escrever(const QString& texto) override;
    // Lays the lines out, a new page when one is full, and hands the job over. Fechamento when
    // the job cannot be finished.
    void fechar() override;

private:
    void pintarLinhas();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString texto_;
};
