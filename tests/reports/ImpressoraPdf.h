#pragma once
// A printer writing a test's PDF file, at the resolution reports are printed with.
#include <QPrinter>

#include <memory>

inline std::unique_ptr<QPrinter> ImpressoraPdf(const QString& pdf)
{
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(pdf);
    return impressora;
}
