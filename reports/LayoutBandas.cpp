#include "LayoutBandas.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kMmPorPolegada = 25.4;
// Band heights come from a designer in thousandths of a millimetre; a row that fits exactly must
// not be pushed to the next page by rounding.
constexpr double kFolgaMm = 1e-6;

} // namespace

TLayoutBandas::TLayoutBandas(TBanda cabecalho, TBanda detalhe, TBanda rodape)
    : cabecalho_(std::move(cabecalho)), detalhe_(std::move(detalhe)), rodape_(std::move(rodape))
{
}

int TLayoutBandas::LinhasPorPagina(double alturaArea) const
{
    const double livre = alturaArea - cabecalho_.altura - rodape_.altura;
    const int linhas = detalhe_.altura > 0 ? int(std::floor((livre + kFolgaMm) / detalhe_.altura)) : 0;
    if (linhas < 1)
        throw std::invalid_argument("A faixa de detalhe do relatório não cabe entre o cabeçalho e o rodapé da página.");
    return linhas;
}

void TLayoutBandas::Colocar(TPaginaRelatorio& pagina, const TBanda& banda, const TContextoBanda& contexto,
                            double topo) const
{
    if (!banda.elementos)
        return;
    for (const TElementoRelatorio& elemento : banda.elementos(contexto))
        pagina.push_back(elemento.Deslocado(QPointF(0, topo)));
}

std::vector<TPaginaRelatorio> TLayoutBandas::Montar(int linhas, const QSizeF& area) const
{
    const int porPagina = LinhasPorPagina(area.height());
    const int totalPaginas = linhas > 0 ? (linhas + porPagina - 1) / porPagina : 1;
    std::vector<TPaginaRelatorio> paginas(totalPaginas);
    for (int p = 0; p < totalPaginas; ++p) {
        TPaginaRelatorio& pagina = paginas[p];
        TContextoBanda contexto{p + 1, totalPaginas, -1};
        Colocar(pagina, cabecalho_, contexto, 0);
        double topo = cabecalho_.altura;
        for (int linha = p * porPagina; linha < std::min(linhas, (p + 1) * porPagina); ++linha) {
            Colocar(pagina, detalhe_, TContextoBanda{p + 1, totalPaginas, linha}, topo);
            topo += detalhe_.altura;
        }
        Colocar(pagina, rodape_, contexto, area.height() - rodape_.altura);
    }
    return paginas;
}

int TLayoutBandas::Imprimir(QPrinter& impressora, int linhas) const
{
    // Laid out before the painter starts: a layout that cannot be made leaves no empty document.
    const std::vector<TPaginaRelatorio> paginas =
        Montar(linhas, impressora.pageLayout().paintRect(QPageLayout::Millimeter).size());
    QPainter painter;
    if (!painter.begin(&impressora))
        throw std::runtime_error("Não foi possível iniciar a impressão do relatório.");
    // The painter starts at the top-left of the area inside the margins, in printer pixels.
    const double pixelsPorMm = impressora.resolution() / kMmPorPolegada;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            impressora.newPage();
        for (const TElementoRelatorio& elemento : paginas[p])
            elemento.Pintar(painter, pixelsPorMm);
    }
    painter.end();
    return int(paginas.size());
}
