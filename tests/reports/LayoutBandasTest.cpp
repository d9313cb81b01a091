// The band layout: header and footer on every page, detail rows flowing onto new pages, and every
// element inside the area within the margins, both as laid out and as printed to a PDF.
#include "AplicacaoTeste.h"
#include "FerramentasPdf.h"
#include "LayoutBandas.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

QString TextoPagina(const QString& prefixo, const TContextoBanda& c)
{
    return prefixo + QStringLiteral(" %1/%2").arg(c.pagina).arg(c.totalPaginas);
}

// Each band fills its width with one text naming where it was shown.
TLayoutBandas Layout(double cabecalho, double detalhe, double rodape, double largura)
{
    const TFonteRelatorio fonte{QStringLiteral("Liberation Sans"), 8};
    const auto caixa = [largura](double altura) { return QRectF(0, 0, largura, altura); };
    return TLayoutBandas(
        TBanda{cabecalho,
               [=](const TContextoBanda& c) {
                   return std::vector{TElementoRelatorio::Texto(caixa(cabecalho), TextoPagina(QStringLiteral("Cabeçalho"), c),
                                                                fonte, Qt::AlignLeft | Qt::AlignTop)};
               }},
        TBanda{detalhe,
               [=](const TContextoBanda& c) {
                   return std::vector{TElementoRelatorio::Texto(caixa(detalhe),
                                                                QStringLiteral("Linha %1").arg(c.linha + 1), fonte,
                                                                Qt::AlignLeft | Qt::AlignVCenter, false, 1,
                                                                TBordasRelatorio::Todas(0.5))};
               }},
        TBanda{rodape, [=](const TContextoBanda& c) {
                   return std::vector{TElementoRelatorio::Texto(caixa(rodape), TextoPagina(QStringLiteral("Rodapé"), c),
                                                                fonte, Qt::AlignRight | Qt::AlignBottom)};
               }});
}

struct CasoPaginacao {
    const char* nome;
    double cabecalho;
    double detalhe;
    double rodape;
    double alturaArea;
    int linhas;
    // Detail rows on each page.
    std::vector<int> linhasPorPagina;
};

void PrintTo(const CasoPaginacao& caso, std::ostream* os)
{
    *os << caso.nome;
}

class PaginacaoTest : public ::testing::TestWithParam<CasoPaginacao> {};

TEST_P(PaginacaoTest, montar_repeatsHeaderAndFooterAndFlowsRowsInsideTheArea)
{
    const CasoPaginacao& caso = GetParam();
    constexpr double kLargura = 100;
    const std::vector<TPaginaRelatorio> paginas =
        Layout(caso.cabecalho, caso.detalhe, caso.rodape, kLargura).Montar(caso.linhas, QSizeF(kLargura, caso.alturaArea));

    ASSERT_EQ(paginas.size(), caso.linhasPorPagina.size());
    const int total = int(paginas.size());
    int proximaLinha = 1;
    for (int p = 0; p < total; ++p) {
        const TPaginaRelatorio& pagina = paginas[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        ASSERT_EQ(int(pagina.size()), caso.linhasPorPagina[p] + 2);
        const QString deN = QStringLiteral(" %1/%2").arg(p + 1).arg(total);
        EXPECT_EQ(pagina.front().texto(), QStringLiteral("Cabeçalho") + deN);
        EXPECT_DOUBLE_EQ(pagina.front().caixa().top(), 0);
        for (int i = 0; i < caso.linhasPorPagina[p]; ++i) {
            const TElementoRelatorio& detalhe = pagina[1 + i];
            EXPECT_EQ(detalhe.texto(), QStringLiteral("Linha %1").arg(proximaLinha++));
            EXPECT_NEAR(detalhe.caixa().top(), caso.cabecalho + i * caso.detalhe, 1e-9);
        }
        EXPECT_EQ(pagina.back().texto(), QStringLiteral("Rodapé") + deN);
        EXPECT_NEAR(pagina.back().caixa().bottom(), caso.alturaArea, 1e-9);
        for (const TElementoRelatorio& e : pagina) {
            EXPECT_GE(e.caixa().left(), 0) << e.texto().toStdString();
            EXPECT_GE(e.caixa().top(), 0) << e.texto().toStdString();
            EXPECT_LE(e.caixa().right(), kLargura) << e.texto().toStdString();
            EXPECT_LE(e.caixa().bottom(), caso.alturaArea + 1e-9) << e.texto().toStdString();
        }
    }
    EXPECT_EQ(proximaLinha, caso.linhas + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaginacaoTest,
    ::testing::Values(
        // Without rows the report is still one page with its header and footer.
        CasoPaginacao{"SemLinhas", 20, 10, 10, 100, 0, {0}},
        // 100 - 20 - 10 leaves room for exactly 7 rows of 10.
        CasoPaginacao{"PaginaExata", 20, 10, 10, 100, 7, {7}},
        CasoPaginacao{"UmaLinhaAMais", 20, 10, 10, 100, 8, {7, 1}},
        CasoPaginacao{"TresPaginas", 20, 10, 10, 100, 15, {7, 7, 1}},
        // Room for 3.9 rows: the fourth would cross into the footer.
        CasoPaginacao{"SobraMenorQueUmaLinha", 20, 10, 10, 69, 4, {3, 1}},
        // Designer heights in thousandths of a millimetre whose sum is exactly 21 rows high; adding
        // them up in binary must not lose the 21st row to rounding.
        CasoPaginacao{"AlturasDecimais", 25.4, 10.848, 4.763, 25.4 + 4.763 + 21 * 10.848, 22, {21, 1}}),
    [](const ::testing::TestParamInfo<CasoPaginacao>& caso) { return std::string(caso.param.nome); });

TEST(LayoutBandasTest, montar_detailTallerThanTheRoomBetweenHeaderAndFooter_throws)
{
    EXPECT_THROW(Layout(20, 71, 10, 100).Montar(1, QSizeF(100, 100)), std::invalid_argument);
}

// A6 with 10 mm margins leaves 85 x 128 mm; after a 20 mm header and a 10 mm footer, 98 mm hold
// six 15 mm rows, so the eight rows take two pages.
TEST(LayoutBandasTest, imprimir_rowsOverflowingOntoSecondPage_repeatHeaderAndFooterInsideMargins)
{
    AplicacaoTeste();
    constexpr double kMargemMm = 10;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("bandas.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                         QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                                         QPageLayout::Millimeter));

    EXPECT_EQ(Layout(20, 15, 10, 85).Imprimir(impressora, 8), 2);

    ASSERT_EQ(FerramentasPdf::Paginas(pdf), 2);
    const QSizeF pagina = FerramentasPdf::TamanhoPagina(pdf);
    const double margem = kMargemMm / 25.4 * 72;
    // Glyph boxes may reach a fraction of a point past the text's box.
    const QRectF dentroDasMargens =
        QRectF(QPointF(margem, margem), pagina - QSizeF(2 * margem, 2 * margem)).adjusted(-0.5, -0.5, 0.5, 0.5);
    std::map<std::pair<int, QString>, QRectF> posicoes;
    for (const TPalavraPdf& palavra : FerramentasPdf::Palavras(pdf)) {
        EXPECT_TRUE(dentroDasMargens.contains(palavra.caixa))
            << "page " << palavra.pagina << " \"" << palavra.texto.toStdString() << "\" outside the margins";
        posicoes[{palavra.pagina, palavra.texto}] = palavra.caixa;
    }
    const auto tem = [&](int p, const QString& texto) { return posicoes.contains({p, texto}); };
    const auto onde = [&](int p, const QString& texto) { return posicoes.at({p, texto}); };
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const QString cabecalho = QStringLiteral("Cabeçalho");
        const QString rodape = QStringLiteral("Rodapé");
        const QString primeira = QString::number(p == 1 ? 1 : 7);
        ASSERT_TRUE(tem(p, cabecalho));
        ASSERT_TRUE(tem(p, rodape));
        ASSERT_TRUE(tem(p, primeira));
        EXPECT_TRUE(tem(p, QStringLiteral("%1/2").arg(p)));
        EXPECT_LT(onde(p, cabecalho).bottom(), onde(p, primeira).top());
        EXPECT_GT(onde(p, rodape).top(), onde(p, primeira).bottom());
    }
    EXPECT_TRUE(tem(2, QStringLiteral("8")));
    EXPECT_FALSE(tem(1, QStringLiteral("7")));
}

} // namespace
