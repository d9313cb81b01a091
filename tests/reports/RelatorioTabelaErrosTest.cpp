// The error table printed to a PDF file: its pages, texts, fonts and margins as poppler reads them
// back, and the company logo, loaded once per report and never in the way of printing.
#include "AplicacaoTeste.h"
#include "FerramentasPdf.h"
#include "ImpressoraPdf.h"
#include "LinhasTabelaErrosTeste.h"
#include "RelatorioTabelaErros.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Letter is 279.4 mm high; inside 6.35 mm margins, the 25.4 mm header and 4.763 mm footer leave
// 236.537 mm, room for 21 detail rows of 10.848 mm (21.8 of them). 30 rows need two pages.
int PaginasEsperadas(int linhas)
{
    const double livre = 279.4 - 2 * 6.35 - 25.4 - 4.763;
    const int porPagina = int(std::floor(livre / 10.848));
    // Division rounded up: 21 rows give 41 / 21 = 1 page, 22 give 42 / 21 = 2, and 30 give 50 / 21
    // = 2.
    return (linhas + porPagina - 1) / porPagina;
}

// Holds only the folder. Each test constructs its own report, because the logo loader is passed to
// the constructor and differs from test to test.
class RelatorioTabelaErrosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AplicacaoTeste(); }

    // Prints through the report's own page set-up, as the preview and the printer do.
    QString Imprimir(TRelatorioTabelaErros& relatorio, const QString& nome, int* paginas = nullptr)
    {
        // The caller names the file, so a test can print twice without overwriting its first PDF.
        const QString pdf = pasta.filePath(nome);
        // Lives until the end of this call, so the printer is gone before the caller reads the
        // file back.
        const std::unique_ptr<QPrinter> impressora = ImpressoraPdf(pdf);
        relatorio.ConfigurarPagina(*impressora);
        const int impressas = relatorio.Imprimir(*impressora);
        if (paginas)
            *paginas = impressas;
        return pdf;
    }

    QTemporaryDir pasta;
};

TEST_F(RelatorioTabelaErrosTest, thirtyRows_printOnLetterPagesWithTheirTextsInsideTheMargins)
{
    // A null image stands for a company without a logo, which keeps this test to texts and
    // positions.
    TRelatorioTabelaErros relatorio([] { return QImage(); });
    const std::vector<TLinhaTabelaErros> linhas = LinhasTabelaErrosTeste();
    relatorio.DefinirLinhas(linhas);
    int impressas = 0;
    const QString pdf = Imprimir(relatorio, QStringLiteral("tabela.pdf"), &impressas);

    // The helper's own result is pinned to 2 first, so a change in the number of test rows is
    // noticed here. The report's count and the PDF's are then checked separately, the latter with
    // an assert because the last page is read next.
    const int esperadas = PaginasEsperadas(int(linhas.size()));
    EXPECT_EQ(esperadas, 2);
    EXPECT_EQ(impressas, esperadas);
    ASSERT_EQ(FerramentasPdf::Paginas(pdf), esperadas);
    const QSizeF pagina = FerramentasPdf::TamanhoPagina(pdf);
    EXPECT_NEAR(pagina.width(), 612, 0.5);
    EXPECT_NEAR(pagina.height(), 792, 0.5);

    const QString primeira = FerramentasPdf::TextoPagina(pdf, 1);
    const QString ultima = FerramentasPdf::TextoPagina(pdf, esperadas);
    // Title, column headings and footer have to be repeated on both pages.
    for (const QString& texto : {primeira, ultima}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Tabela de Erros do PLC / ERP")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Código DataMatrix")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Descrição do Erro")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Morvelta - Sistemas Coperativos")));
        // Only the shape of the date and time is checked, as the moment of printing varies.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"))))
            << "no printing date and time";
    }
    EXPECT_TRUE(primeira.contains(QStringLiteral("Página 1 de %1").arg(esperadas)));
    // arg replaces both %1 markers at once, giving Página 2 de 2.
    EXPECT_TRUE(ultima.contains(QStringLiteral("Página %1 de %1").arg(esperadas)));
    EXPECT_TRUE(primeira.contains(QStringLiteral("ERROR_0001")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("CB1_Balanza = 0000000000000000000000 Peso = 12345g")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("ERROR_9999")));
    // Together with the line above, shows that the rows were really divided and the last one is on
    // the second page only.
    EXPECT_FALSE(primeira.contains(QStringLiteral("ERROR_9999")));

    const double margem = 6.35 / 25.4 * 72;
    // The code column: from the margin and the table's 2.381 mm to the end of the 25.781 mm cell.
    const double fimColunaCodigo = margem + (2.381 + 25.781) / 25.4 * 72;
    const std::vector<TPalavraPdf> palavras = FerramentasPdf::Palavras(pdf);
    // Page first, then top edge: pairs compare in that order, so a row high on page 2 still sorts
    // after one at the foot of page 1.
    std::vector<std::pair<int, double>> ondeCodigos;
    QStringList codigos;
    // The limit on the right edge is needed because the description of ERROR_0010 repeats its
    // code, and that second occurrence must not count as a row.
    for (const TPalavraPdf& palavra : palavras)
        if (palavra.caixa.right() <= fimColunaCodigo && palavra.texto.startsWith(QStringLiteral("ERROR_"))) {
            ondeCodigos.push_back({palavra.pagina, palavra.caixa.top()});
            codigos << palavra.texto;
        }
    // Read top to bottom, page after page, the code column holds every row in the caller's order.
    EXPECT_TRUE(std::is_sorted(ondeCodigos.begin(), ondeCodigos.end()));
    QStringList esperados;
    for (const TLinhaTabelaErros& linha : linhas)
        esperados << linha.CODIGO;
    EXPECT_EQ(codigos, esperados);

    // On a 612 by 792 point page this is the area from 18 to 594 across and 18 to 774 down,
    // widened by half a point for rounding. A word's whole box has to fit in it.
    const QRectF dentroDasMargens =
        QRectF(QPointF(margem, margem), pagina - QSizeF(2 * margem, 2 * margem)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const TPalavraPdf& palavra : palavras)
        EXPECT_TRUE(dentroDasMargens.contains(palavra.caixa))
            << "page " << palavra.pagina << " \"" << palavra.texto.toStdString() << "\" outside the margins";
}

TEST_F(RelatorioTabelaErrosTest, printedPage_isNotBlankAndShowsTheRedExampleLine)
{
    TRelatorioTabelaErros relatorio([] { return QImage(); });
    relatorio.DefinirLinhas(LinhasTabelaErrosTeste());
    // Extracted text says nothing about colour, so the first page is rendered at 50 dpi, about 425
    // by 550 pixels.
    const QImage imagem = FerramentasPdf::ImagemPagina(Imprimir(relatorio, QStringLiteral("tabela.pdf")), 1, 50);

    int escuros = 0;
    int vermelhos = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor cor = imagem.pixelColor(x, y);
            // Each comparison adds 0 or 1. Pure red has a grey value of 87, so it counts as dark
            // as well as red. The red limits are loose because smoothing at this resolution mixes
            // thin letters with the paper.
            escuros += qGray(cor.rgb()) < 128;
            vermelhos += cor.red() > 160 && cor.green() < 110 && cor.blue() < 110;
        }
    EXPECT_GT(escuros, 1000) << "the first page is (nearly) blank";
    EXPECT_GT(vermelhos, 20) << "no red LABEL2 text";
}

TEST_F(RelatorioTabelaErrosTest, fonts_areArialOrItsMetricCompatibleSubstitute)
{
    TRelatorioTabelaErros relatorio([] { return QImage(); });
    relatorio.DefinirLinhas(LinhasTabelaErrosTeste());
    const QStringList fontes = FerramentasPdf::Fontes(Imprimir(relatorio, QStringLiteral("tabela.pdf")));
    // Without this, a PDF with no fonts would pass, as the loop would have nothing to check.
    ASSERT_FALSE(fontes.isEmpty());
    // Font names in a PDF may carry a subset prefix and a style suffix, hence contains and not
    // equality.
    for (const QString& fonte : fontes)
        EXPECT_TRUE(fonte.contains(QStringLiteral("Arial")) || fonte.contains(QStringLiteral("LiberationSans")))
            << fonte.toStdString();
}

TEST_F(RelatorioTabelaErrosTest, twoPrints_loadTheLogoOnce)
{
    // Declared before the report, whose loader keeps a reference to it. The image returned is a
    // real one, so the test covers keeping a loaded logo across two prints of the same report
    // object.
    int chamadas = 0;
    TRelatorioTabelaErros relatorio([&chamadas] {
        ++chamadas;
        QImage logotipo(20, 10, QImage::Format_RGB32);
        logotipo.fill(Qt::blue);
        return logotipo;
    });
    relatorio.DefinirLinhas(LinhasTabelaErrosTeste());
    Imprimir(relatorio, QStringLiteral("primeira.pdf"));
    Imprimir(relatorio, QStringLiteral("segunda.pdf"));
    EXPECT_EQ(chamadas, 1);
}

TEST_F(RelatorioTabelaErrosTest, hiddenLogo_isNeverLoaded)
{
    int chamadas = 0;
    TRelatorioTabelaErros relatorio([&chamadas] {
        ++chamadas;
        return QImage();
    });
    // Hidden before the event handler is called and before printing, so neither of the two may
    // trigger the loader. No rows are given, since only the call count matters.
    relatorio.LogotipoVisivel = false;
    relatorio.ppRListErrorBeforePrint();
    Imprimir(relatorio, QStringLiteral("tabela.pdf"));
    EXPECT_EQ(chamadas, 0);
}

// One way the loader can behave. The name also ends the test's name, where googletest accepts only
// letters, digits and underscores.
struct CasoLogotipo {
    const char* nome;
    TRelatorioTabelaErros::TCarregarLogotipo carregar;
    // Colour at the middle of the logo box: the logo, or the white paper of an empty box.
    QColor corEsperada;
};

// googletest finds this through the type's namespace and shows the case by name; otherwise it
// would dump the struct's bytes.
void PrintTo(const CasoLogotipo& caso, std::ostream* os)
{
    *os << caso.nome;
}

// The base fixture already derives from Test, so only the parameter interface is added, which
// keeps Imprimir and the folder available.
class LogotipoTest : public RelatorioTabelaErrosTest, public ::testing::WithParamInterface<CasoLogotipo> {};

TEST_P(LogotipoTest, tablePrintsWithTheLogoOrAnEmptyLogoBox)
{
    TRelatorioTabelaErros relatorio(GetParam().carregar);
    relatorio.DefinirLinhas(LinhasTabelaErrosTeste());
    int paginas = 0;
    const QString pdf = Imprimir(relatorio, QStringLiteral("tabela.pdf"), &paginas);
    // Two pages in every case: the logo must not shift the rows, and an exception from the loader
    // must not leave Imprimir.
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(FerramentasPdf::Paginas(pdf), 2);

    // The logo box's middle: 6.35 mm margin + 2.383 + 47.889 / 2 across, 6.35 + 0.529 + 16.139 / 2 down.
    constexpr int kDpi = 50;
    // Converts at the resolution used for rendering, so both have to use kDpi. The sampled pixel
    // is 64 across and 29 down.
    const auto px = [](double mm) { return int(mm / 25.4 * kDpi); };
    const QColor cor = FerramentasPdf::ImagemPagina(pdf, 1, kDpi).pixelColor(px(6.35 + 2.383 + 47.889 / 2),
                                                                               px(6.35 + 0.529 + 16.139 / 2));
    const QColor esperada = GetParam().corEsperada;
    // Red and green tell the cases apart, 0 for the logo and 255 for paper; the blue channel is
    // 255 in both.
    EXPECT_NEAR(cor.red(), esperada.red(), 20);
    EXPECT_NEAR(cor.green(), esperada.green(), 20);
    EXPECT_NEAR(cor.blue(), esperada.blue(), 20);
}

// A single solid colour, so the sampled pixel is blue however the image is scaled, as long as it
// covers the middle of the box.
QImage LogotipoAzul()
{
    QImage logotipo(40, 12, QImage::Format_RGB32);
    logotipo.fill(Qt::blue);
    return logotipo;
}

// A logo, a null image and a loader that throws; the last two must both leave white paper. The
// throwing lambda states its return type because a body that only throws would be deduced as void.
INSTANTIATE_TEST_SUITE_P(
    Casos, LogotipoTest,
    ::testing::Values(CasoLogotipo{"Logotipo", LogotipoAzul, Qt::blue},
                      CasoLogotipo{"EmpresaSemLogotipo", [] { return QImage(); }, Qt::white},
                      CasoLogotipo{"FalhaAoCarregar",
                                   []() -> QImage { throw std::runtime_error("ORA-01403: no data found"); },
                                   Qt::white}),
    [](const ::testing::TestParamInfo<CasoLogotipo>& caso) { return std::string(caso.param.nome); });

} // namespace
