// The band layout: header and footer on every page, detail rows flowing onto new pages by the
// height each row needs, and every element inside the area within the margins, both as laid out
// and as printed to a PDF, where a wrapped text measured for its row fills exactly that row.
#include "AplicacaoTeste.h"
#include "FerramentasPdf.h"
#include "ImpressoraPdf.h"
#include "LayoutBandas.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// A6 portrait with the same margin on every side.
std::unique_ptr<QPrinter> ImpressoraA6(const QString& pdf, double margemMm)
{
    std::unique_ptr<QPrinter> impressora = ImpressoraPdf(pdf);
    impressora->setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                          QMarginsF(margemMm, margemMm, margemMm, margemMm), QPageLayout::Millimeter));
    return impressora;
}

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

// Rows of 10 mm that grow to what each needs, under a 20 mm header and over a 10 mm footer on a
// 100 mm high area: 70 mm of room for rows on every page.
struct CasoCrescimento {
    const char* nome;
    std::vector<double> necessarias;
    // The height each row gets, page by page.
    std::vector<std::vector<double>> alturasPorPagina;
};

void PrintTo(const CasoCrescimento& caso, std::ostream* os)
{
    *os << caso.nome;
}

class CrescimentoTest : public ::testing::TestWithParam<CasoCrescimento> {};

TEST_P(CrescimentoTest, montar_rowsTakeTheHeightTheyNeedAndMoveOnWhenTheyDoNotFit)
{
    const CasoCrescimento& caso = GetParam();
    constexpr double kLargura = 100;
    constexpr double kAltura = 100;
    const TFonteRelatorio fonte{QStringLiteral("Liberation Sans"), 8};
    const auto texto = [&](double altura, const QString& conteudo) {
        return std::vector{TElementoRelatorio::Texto(QRectF(0, 0, kLargura, altura), conteudo, fonte, Qt::AlignLeft)};
    };
    const TLayoutBandas layout(
        TBanda{20, [&](const TContextoBanda& c) { return texto(c.altura, QStringLiteral("Cabeçalho")); }},
        TBanda{10, [&](const TContextoBanda& c) { return texto(c.altura, QStringLiteral("Linha %1").arg(c.linha + 1)); },
               [&](int linha) { return caso.necessarias.at(linha); }},
        TBanda{10, [&](const TContextoBanda& c) { return texto(c.altura, QStringLiteral("Rodapé")); }});

    const std::vector<TPaginaRelatorio> paginas = layout.Montar(int(caso.necessarias.size()), QSizeF(kLargura, kAltura));

    ASSERT_EQ(paginas.size(), caso.alturasPorPagina.size());
    int proximaLinha = 1;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const TPaginaRelatorio& pagina = paginas[p];
        const std::vector<double>& alturas = caso.alturasPorPagina[p];
        ASSERT_EQ(pagina.size(), alturas.size() + 2);
        EXPECT_EQ(pagina.front().texto(), QStringLiteral("Cabeçalho"));
        double topo = 20;
        for (std::size_t i = 0; i < alturas.size(); ++i) {
            const TElementoRelatorio& linha = pagina[1 + i];
            EXPECT_EQ(linha.texto(), QStringLiteral("Linha %1").arg(proximaLinha++));
            EXPECT_NEAR(linha.caixa().top(), topo, 1e-9);
            EXPECT_NEAR(linha.caixa().height(), alturas[i], 1e-9);
            topo += alturas[i];
        }
        EXPECT_LE(topo, kAltura - 10 + 1e-9) << "rows run into the footer";
        EXPECT_EQ(pagina.back().texto(), QStringLiteral("Rodapé"));
        EXPECT_NEAR(pagina.back().caixa().top(), kAltura - 10, 1e-9);
    }
    EXPECT_EQ(proximaLinha, int(caso.necessarias.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CrescimentoTest,
    ::testing::Values(
        // A row needing less than the band's own height keeps that height.
        CasoCrescimento{"CresceMasNaoEncolhe", {4, 25, 10}, {{10, 25, 10}}},
        CasoCrescimento{"EncheAPaginaExata", {30, 30, 10}, {{30, 30, 10}}},
        // 30 + 30 + 20 is 80 mm: the third row starts the next page, whole.
        CasoCrescimento{"LinhaQueNaoCabeVaiParaAProxima", {30, 30, 20, 10}, {{30, 30}, {20, 10}}},
        // A row taller than the room goes alone on a page of its own, cut at the footer, and the
        // rows after it go on from the next page.
        CasoCrescimento{"LinhaMaisAltaQueAPagina", {10, 200, 10}, {{10}, {70}, {10}}},
        CasoCrescimento{"SoUmaLinhaMaisAltaQueAPagina", {500}, {{70}}}),
    [](const ::testing::TestParamInfo<CasoCrescimento>& caso) { return std::string(caso.param.nome); });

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
    const std::unique_ptr<QPrinter> impressoraA6 = ImpressoraA6(pdf, kMargemMm);
    QPrinter& impressora = *impressoraA6;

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

// A6 with 10 mm margins: 128 mm of height, 108 between a 10 mm header and a 10 mm footer. The
// first row's text wraps onto many lines and its band is measured on the printer; the second row
// starts right under the last line painted. The third needs far more than a page and comes alone,
// cut, on the second page; the fourth goes on to the third.
TEST(LayoutBandasTest, imprimir_wrappedTextMeasuredOnThePrinter_fillsItsRowExactly)
{
    AplicacaoTeste();
    constexpr double kMargemMm = 10;
    constexpr double kEsquerdaTexto = 15;
    constexpr double kLarguraTexto = 60;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("crescimento.pdf"));
    const std::unique_ptr<QPrinter> impressoraA6 = ImpressoraA6(pdf, kMargemMm);
    QPrinter& impressora = *impressoraA6;
    const auto palavras = [](const QString& raiz, int quantas) {
        QStringList lista;
        for (int i = 1; i <= quantas; ++i)
            lista << raiz + QString::number(i);
        return lista.join(u' ');
    };
    const QStringList textos{palavras(QStringLiteral("termo"), 60), QStringLiteral("seguinte"),
                             palavras(QStringLiteral("texto"), 1500), QStringLiteral("final")};
    const TFonteRelatorio fonte{QStringLiteral("Liberation Sans"), 8};
    const auto descricao = [&](int linha, double altura) {
        return TElementoRelatorio::Texto(QRectF(kEsquerdaTexto, 0, kLarguraTexto, altura), textos[linha], fonte,
                                         Qt::AlignLeft | Qt::AlignTop, true);
    };
    const TLayoutBandas layout(
        TBanda{10, {}},
        TBanda{5,
               [&](const TContextoBanda& c) {
                   return std::vector{TElementoRelatorio::Texto(QRectF(0, 0, 10, 5), QStringLiteral("L%1").arg(c.linha + 1),
                                                                fonte, Qt::AlignLeft | Qt::AlignTop),
                                      descricao(c.linha, c.altura)};
               },
               [&](int linha) { return descricao(linha, 0).AlturaNecessaria(impressora); }},
        TBanda{10, {}});

    EXPECT_EQ(layout.Imprimir(impressora, int(textos.size())), 3);

    ASSERT_EQ(FerramentasPdf::Paginas(pdf), 3);
    double fimTermos = 0;
    std::set<double> linhasTermos;
    std::map<QString, TPalavraPdf> unicas;
    int termos = 0;
    for (const TPalavraPdf& palavra : FerramentasPdf::Palavras(pdf)) {
        if (palavra.texto.startsWith(QStringLiteral("termo"))) {
            ++termos;
            EXPECT_EQ(palavra.pagina, 1);
            fimTermos = std::max(fimTermos, palavra.caixa.bottom());
            linhasTermos.insert(std::round(palavra.caixa.top()));
        } else if (!palavra.texto.startsWith(QStringLiteral("texto"))) {
            unicas.emplace(palavra.texto, palavra);
        }
    }
    EXPECT_EQ(termos, 60) << "every word of the wrapped text is painted";
    EXPECT_GE(linhasTermos.size(), 5u) << "the text did not wrap";
    ASSERT_TRUE(unicas.contains(QStringLiteral("seguinte")));
    const TPalavraPdf& seguinte = unicas.at(QStringLiteral("seguinte"));
    EXPECT_EQ(seguinte.pagina, 1);
    // Measured too short, the last line would run into the next row; too tall, a line's height
    // (about 9.6 pt at 8 pt) would stay empty between them.
    EXPECT_GE(seguinte.caixa.top(), fimTermos - 0.5);
    EXPECT_LT(seguinte.caixa.top() - fimTermos, 4);
    ASSERT_TRUE(unicas.contains(QStringLiteral("L3")));
    EXPECT_EQ(unicas.at(QStringLiteral("L3")).pagina, 2);
    ASSERT_TRUE(unicas.contains(QStringLiteral("final")));
    EXPECT_EQ(unicas.at(QStringLiteral("final")).pagina, 3);
}

} // namespace
