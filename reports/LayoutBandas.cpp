#include "LayoutBandas.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace {

// Band heights come from a designer in thousandths of a millimetre; a row that fits exactly must
// not be pushed to the next page by rounding.
constexpr double kFolgaMm = 1e-6;

} // namespace

TLayoutBandas::TLayoutBandas(TBanda cabecalho, TBanda detalhe, TBanda rodape)
    : cabecalho_(std::move(cabecalho)), detalhe_(std::move(detalhe)), rodape_(std::move(rodape))
{
}

double TLayoutBandas::AlturaLinha(int linha) const
{
    return detalhe_.alturaLinha ? std::max(detalhe_.altura, detalhe_.alturaLinha(linha)) : detalhe_.altura;
}

std::vector<std::vector<TLayoutBandas::TLinhaColocada>> TLayoutBandas::Distribuir(int linhas, double alturaArea) const
{
    const double livre = alturaArea - cabecalho_.altura - rodape_.altura;
    if (detalhe_.altura <= 0 || detalhe_.altura > livre + kFolgaMm)
        throw std::invalid_argument("A faixa de detalhe do relatório não cabe entre o cabeçalho e o rodapé da página.");
    std::vector<std::vector<TLinhaColocada>> paginas(1);
    double ocupado = 0;
    for (int linha = 0; linha < linhas; ++linha) {
        const double altura = AlturaLinha(linha);
        if (!paginas.back().empty() && ocupado + altura > livre + kFolgaMm) {
            paginas.emplace_back();
            ocupado = 0;
        }
        // Only a row alone on its page can be taller than the room, and no page would hold it
        // whole: moving it on would never end.
        const double colocada = std::min(altura, livre);
        paginas.back().push_back({linha, colocada});
        ocupado += colocada;
    }
    return paginas;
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
    const std::vector<std::vector<TLinhaColocada>> distribuicao = Distribuir(linhas, area.height());
    const int totalPaginas = int(distribuicao.size());
    std::vector<TPaginaRelatorio> paginas(totalPaginas);
    for (int p = 0; p < totalPaginas; ++p) {
        TPaginaRelatorio& pagina = paginas[p];
        Colocar(pagina, cabecalho_, TContextoBanda{p + 1, totalPaginas, -1, cabecalho_.altura}, 0);
        double topo = cabecalho_.altura;
        for (const TLinhaColocada& colocada : distribuicao[p]) {
            Colocar(pagina, detalhe_, TContextoBanda{p + 1, totalPaginas, colocada.linha, colocada.altura}, topo);
            topo += colocada.altura;
        }
        Colocar(pagina, rodape_, TContextoBanda{p + 1, totalPaginas, -1, rodape_.altura}, area.height() - rodape_.altura);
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
    const double pixelsPorMm = PixelsPorMm(impressora);
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            impressora.newPage();
        for (const TElementoRelatorio& elemento : paginas[p])
            elemento.Pintar(painter, pixelsPorMm);
    }
    painter.end();
    return int(paginas.size());
}
