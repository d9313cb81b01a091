#pragma once
// TLayoutBandas: a report made of a header band at the top of every page, one detail band per data
// row flowing onto a new page when the next row does not fit, and a footer band at the bottom of
// every page. A detail band may grow with its row (a wrapped text that needs more lines), so rows
// take the room they need. Bands are laid out in millimetres inside the page's margins; the whole
// report is laid out before painting because the page count is part of what the bands show.
#include "ElementoRelatorio.h"

#include <QSizeF>

#include <functional>
#include <vector>

class QPrinter;

// Where a band is shown: its page, the page count and, for a detail band, the data row.
struct TContextoBanda {
    int pagina = 1;
    int totalPaginas = 1;
    // The data row of a detail band; -1 in the header and the footer.
    int linha = -1;
    // The band's height at this place (mm): its own, or the height its row needs; a row taller
    // than the room between header and footer gets that room, and its elements are cut to it.
    double altura = 0;
};

struct TBanda {
    // Millimetres.
    double altura = 0;
    // The band's elements for one place on one page, positioned from the band's top-left and kept
    // within the context's height.
    std::function<std::vector<TElementoRelatorio>(const TContextoBanda&)> elementos;
    // Detail band only: the height (mm) a row needs. The band grows to it, never below `altura`;
    // without it every row is `altura` high.
    std::function<double(int linha)> alturaLinha{};
};

// One laid-out page: its elements positioned from the top-left of the area inside the margins.
using TPaginaRelatorio = std::vector<TElementoRelatorio>;

class TLayoutBandas {
public:
    TLayoutBandas(TBanda cabecalho, TBanda detalhe, TBanda rodape);

    // Lays out `linhas` data rows on pages whose area inside the margins is `area` (mm). Without
    // rows the report is one page with its header and footer. A row taller than the whole room
    // between header and footer can fit on no page: it is placed alone on a page of its own and
    // cut at the footer. Throws std::invalid_argument when not even a detail band of its own
    // height fits between the header and the footer.
    std::vector<TPaginaRelatorio> Montar(int linhas, const QSizeF& area) const;
    // Lays out the rows on the printer's page layout and paints every page; returns the page count.
    // Throws std::runtime_error when the printer cannot be painted on.
    int Imprimir(QPrinter& impressora, int linhas) const;

private:
    struct TLinhaColocada {
        int linha;
        double altura;
    };

    // The rows of each page with the height each gets there.
    std::vector<std::vector<TLinhaColocada>> Distribuir(int linhas, double alturaArea) const;
    double AlturaLinha(int linha) const;
    void Colocar(TPaginaRelatorio& pagina, const TBanda& banda, const TContextoBanda& contexto, double topo) const;

    TBanda cabecalho_;
    TBanda detalhe_;
    TBanda rodape_;
};
