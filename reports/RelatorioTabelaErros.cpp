/*
 * Prints the error code table as a header, a bordered row of three cells per code, and a footer
 * with the time of the print and the page count. Imprimir first settles the logo, then gives
 * TLayoutBandas callbacks that build the elements from the object's members, so the rows and the
 * logo must not change until it returns. The printer must already have this report's page layout,
 * because the page number is aligned to the width read from it. The logo is kept between prints.
 */
#include "RelatorioTabelaErros.h"

#include "LayoutBandas.h"
#include "TextoArial.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPrinter>

namespace {

// Millimetres from the left and top of each band.
constexpr double kAlturaCabecalho = 25.4;
// Every row has this height, as the layout gets no measuring callback, so a long description gains
// no extra room. Letter leaves 266.7 mm inside the margins and 236.5 mm between header and footer,
// which holds 21 rows.
constexpr double kAlturaDetalhe = 10.848;
constexpr double kAlturaRodape = 4.763;
constexpr double kMargemPagina = 6.35;
constexpr double kEsquerdaTabela = 2.381;
constexpr double kLarguraRegra = 197.644;
constexpr double kMargemCelula = 1.058;
constexpr double kLarguraCodigo = 25.781;
constexpr double kLarguraDescricao = 83.785;
constexpr double kLarguraExemplo = 87.884;
constexpr double kBordaCelula = 0.5;
constexpr double kEspessuraRegra = 0.75;

const QString kFormatoDataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");

TElementoRelatorio TextoSimples(double esquerda, double topo, double largura, const QString& texto, double pontos,
                                bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop)
{
    return TextoUmaLinha(esquerda, topo, largura, texto, FonteArial(pontos, negrito), alinhamento);
}

TElementoRelatorio RegraHorizontal(double esquerda, double topo)
{
    return TElementoRelatorio::Linha(QPointF(esquerda, topo), QPointF(esquerda + kLarguraRegra, topo),
                                     kEspessuraRegra);
}

std::vector<TElementoRelatorio> Cabecalho(const QImage* logotipo)
{
    std::vector<TElementoRelatorio> elementos;
    // A null pointer leaves the logo out, while a null image still gets its element. The other
    // elements have fixed positions and do not move in either case.
    if (logotipo)
        elementos.push_back(TElementoRelatorio::Imagem(QRectF(2.383, 0.529, 47.889, 16.139), *logotipo));
    elementos.push_back(TextoSimples(100.542, 2.106, 94.192, QStringLiteral("Tabela de Erros do PLC / ERP"), 18,
                                     true, Qt::AlignRight | Qt::AlignTop));
    elementos.push_back(RegraHorizontal(2.378, 18.238));
    elementos.push_back(TextoSimples(kEsquerdaTabela, 19.308, 31.744 - kEsquerdaTabela,
                                     QStringLiteral("Código DataMatrix"), 8, true));
    elementos.push_back(TextoSimples(31.744, 19.308, kLarguraDescricao, QStringLiteral("Descrição do Erro"), 8, true));
    elementos.push_back(RegraHorizontal(kEsquerdaTabela, 23.542));
    return elementos;
}

std::vector<TElementoRelatorio> Detalhe(const TLinhaTabelaErros& linha)
{
    const TBordasRelatorio bordas = TBordasRelatorio::Todas(kBordaCelula);
    // Each column starts where the one before it ends: 2.381 + 25.781 puts the description at
    // 28.162 mm, and 83.785 more puts the example at 111.947 mm. The titles in Cabecalho have
    // positions of their own and do not follow a change of these widths.
    const double esquerdaDescricao = kEsquerdaTabela + kLarguraCodigo;
    const double esquerdaExemplo = esquerdaDescricao + kLarguraDescricao;
    // The two example lines meet at the middle of the cell's inner area.
    const double meiaAltura = (kAlturaDetalhe - 2 * kMargemCelula) / 2;
    // With the 1.058 mm margin on both sides the inner area is 85.768 mm wide and 8.732 mm high,
    // so each example line has 4.366 mm.
    const double larguraInterna = kLarguraExemplo - 2 * kMargemCelula;
    // The example cell is an empty text that only draws the border. Its two lines are separate
    // elements laid over it, because they differ in weight, colour and vertical alignment.
    return {
        TElementoRelatorio::Texto(QRectF(kEsquerdaTabela, 0, kLarguraCodigo, kAlturaDetalhe), linha.CODIGO,
                                  FonteArial(10), Qt::AlignCenter, false, kMargemCelula, bordas),
        TElementoRelatorio::Texto(QRectF(esquerdaDescricao, 0, kLarguraDescricao, kAlturaDetalhe), linha.DESCRICAO,
                                  FonteArial(9), Qt::AlignLeft | Qt::AlignVCenter, true, kMargemCelula, bordas),
        TElementoRelatorio::Texto(QRectF(esquerdaExemplo, 0, kLarguraExemplo, kAlturaDetalhe), QString(),
                                  FonteArial(7), Qt::AlignCenter, false, kMargemCelula, bordas),
        TElementoRelatorio::Texto(
            QRectF(esquerdaExemplo + kMargemCelula, kMargemCelula, larguraInterna, meiaAltura), linha.LABEL1,
            FonteArial(7), Qt::AlignHCenter | Qt::AlignBottom),
        TElementoRelatorio::Texto(
            QRectF(esquerdaExemplo + kMargemCelula, kMargemCelula + meiaAltura, larguraInterna, meiaAltura),
            linha.LABEL2, FonteArial(7, true, false, Qt::red), Qt::AlignHCenter | Qt::AlignTop),
    };
}

std::vector<TElementoRelatorio> Rodape(const TContextoBanda& contexto, const QString& dataHora, double larguraBanda)
{
    constexpr double kEsquerdaDataHora = 155.323;
    constexpr double kEsquerdaPagina = 189.19;
    const QString pagina =
        QStringLiteral("Página %1 de %2").arg(contexto.pagina).arg(contexto.totalPaginas);
    return {
        TextoSimples(2.383, 1.058, kEsquerdaDataHora - 2.383, QStringLiteral("Morvelta - Sistemas Coperativos"), 8),
        TextoSimples(kEsquerdaDataHora, 0.794, kEsquerdaPagina - kEsquerdaDataHora, dataHora, 8),
        // Right-aligned up to the band's edge: a page number longer than its box grows to the left
        // instead of into the margin.
        TextoSimples(kEsquerdaPagina, 0.794, larguraBanda - kEsquerdaPagina, pagina, 8, false,
                     Qt::AlignRight | Qt::AlignTop),
    };
}

} // namespace

TRelatorioTabelaErros::TRelatorioTabelaErros(TCarregarLogotipo carregarLogotipo)
    : carregarLogotipo_(std::move(carregarLogotipo))
{
}

void TRelatorioTabelaErros::DefinirLinhas(std::vector<TLinhaTabelaErros> linhas)
{
    linhas_ = std::move(linhas);
}

void TRelatorioTabelaErros::ConfigurarPagina(QPrinter& impressora) const
{
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(kMargemPagina, kMargemPagina, kMargemPagina, kMargemPagina),
                                         QPageLayout::Millimeter));
}

void TRelatorioTabelaErros::ppRListErrorBeforePrint()
{
    // A hidden logo leaves the flag unset, so it is still loaded on the first print after
    // LogotipoVisivel is turned on.
    if (!LogotipoVisivel || logotipoCarregado_)
        return;
    // Set before the call, so a loader that throws is not tried again on later prints.
    logotipoCarregado_ = true;
    try {
        logotipo_ = carregarLogotipo_();
    } catch (...) {
        // No logo is a normal outcome (a company without one); the table prints all the same.
        logotipo_ = QImage();
    }
}

int TRelatorioTabelaErros::Imprimir(QPrinter& impressora)
{
    ppRListErrorBeforePrint();
    // One reading for the whole print, so the footers of all its pages show the same time.
    const QString dataHora = QDateTime::currentDateTime().toString(kFormatoDataHora);
    const double larguraBanda = impressora.pageLayout().paintRect(QPageLayout::Millimeter).width();
    const QImage* logotipo = LogotipoVisivel ? &logotipo_ : nullptr;
    const TLayoutBandas layout(
        TBanda{kAlturaCabecalho, [logotipo](const TContextoBanda&) { return Cabecalho(logotipo); }},
        TBanda{kAlturaDetalhe, [this](const TContextoBanda& c) { return Detalhe(linhas_[c.linha]); }},
        TBanda{kAlturaRodape, [&](const TContextoBanda& c) { return Rodape(c, dataHora, larguraBanda); }});
    return layout.Imprimir(impressora, int(linhas_.size()));
}
