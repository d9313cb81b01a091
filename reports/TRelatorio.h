#pragma once
// A printable report: what the preview window, a PDF file or a printer is handed. The report sets
// up the printer's page (size, orientation, margins) and paints every page on it, so the same
// pages come out on the screen, in a file and on paper.
class QPrinter;

class TRelatorio {
public:
    virtual ~TRelatorio() = default;

    // Sets the report's page layout on the printer, before anything is painted.
    virtual void ConfigurarPagina(QPrinter& impressora) const = 0;
    // Paints every page on the printer, which has the report's page layout; throws on failures of
    // the report's data. Returns the number of pages painted.
    virtual int Imprimir(QPrinter& impressora) = 0;
};
