// The accounting inconsistency report printed to a PDF: its texts where the layout puts them on
// A4, rows as high as their whole description, the printing date and the page number in every
// footer, and the company and period lines filled just before printing.
#include "../core/ConfiguracaoFormatoTeste.h"
#include "AplicacaoTeste.h"
#include "DateTime.h"
#include "FerramentasPdf.h"
#include "ImpressoraPdf.h"
#include "RelatorioInconsistenciaContabil.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Layout measures in millimetres, as the report's bands use them. The bottom margin is three times
// the others, so the footer is located with kMargemInferior and everything else with kMargem.
constexpr double kMargem = 6.35;
constexpr double kAlturaCabecalho = 38.1;
constexpr double kAlturaDetalhe = 3.704;
constexpr double kAlturaRodape = 5.027;
constexpr double kMargemInferior = 19.05;

// The PDF is measured in points, 72 to the inch of 25.4 mm: the 6.35 mm margin becomes 18 points
// and a 3.704 mm row about 10.5.
double Pt(double mm)
{
    return mm / 25.4 * 72;
}

// Company, date and species are the same in every row. The document is built from the key, so key
// 4711 gives DOC4711, a text that can be looked up on the page without ambiguity.
TLinhaInconsistenciaContabil Linha(int chave, const QString& descricao)
{
    return {TVariant(1), TVariant::date(encodeDateTime(QDate(2024, 3, 5))), TVariant(chave), QStringLiteral("NF"),
            QStringLiteral("DOC%1").arg(chave), descricao};
}

// Each test gets a new report and a new folder, so rows and callbacks set by one test do not reach
// the next. A test sets BeforePrint, if it needs it, before calling Imprimir.
class RelatorioInconsistenciaContabilTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and therefore before any report is constructed.
    static void SetUpTestSuite() { AplicacaoTeste(); }

    // Hands over the rows, sets up the page on the printer and only then prints. The printer
    // belongs to this call and is destroyed on return, so callers open the PDF when nothing is
    // writing to it. A second call in the same test writes to the same path. The page count is
    // what the report itself returns; tests compare it with the pages found in the PDF.
    QString Imprimir(const std::vector<TLinhaInconsistenciaContabil>& linhas, int* paginas = nullptr)
    {
        relatorio.DefinirLinhas(linhas);
        const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
        const std::unique_ptr<QPrinter> impressora = ImpressoraPdf(pdf);
        relatorio.ConfigurarPagina(*impressora);
        const int impressas = relatorio.Imprimir(*impressora);
        if (paginas)
            *paginas = impressas;
        return pdf;
    }

    // Matches a whole word exactly and takes the first in the order the words were read, which
    // need not be the topmost on the page. Pages count from 1. The result is a copy, or empty when
    // the word is missing, so callers assert on it before use.
    static std::optional<TPalavraPdf> Primeira(const std::vector<TPalavraPdf>& palavras, int pagina,
                                               const QString& texto)
    {
        for (const TPalavraPdf& p : palavras)
            if (p.pagina == pagina && p.texto == texto)
                return p;
        return std::nullopt;
    }

    // Declared ahead of the report, so it is constructed before it and destroyed after it.
    ConfiguracaoFormatoTeste formato;
    // Removed with its contents when the test ends, so the PDF has to be examined inside the test
    // that printed it.
    QTemporaryDir pasta;
    TRelatorioInconsistenciaContabil relatorio;
};

TEST_F(RelatorioInconsistenciaContabilTest, headerRowsAndFooter_printWhereTheLayoutPutsThem)
{
    // The two lines are filled from inside the callback, not beforehand, so they can only appear
    // on paper if the report calls it before drawing the header.
    relatorio.BeforePrint = [this] {
        relatorio.pplbEmpresa = QStringLiteral("FRIGORIFICO MODELO");
        relatorio.pplbPeriodo = QStringLiteral("05/03/2024 a 05/03/2024");
    };
    // Three null variants and two null strings; the one word of its description serves to find the
    // row on the page again.
    TLinhaInconsistenciaContabil semValores{TVariant::null(), TVariant::null(), TVariant::null(), QString(), QString(),
                                            QStringLiteral("Sem")};
    const QString pdf = Imprimir({Linha(4711, QStringLiteral("Conta contábil inexistente")), semValores});

    const QSizeF pagina = FerramentasPdf::TamanhoPagina(pdf);
    // 210.079 mm is 595.5 points and 296.863 mm is 841.5, so the half point of tolerance accepts
    // A4 rounded to whole points, 595 by 842.
    EXPECT_NEAR(pagina.width(), Pt(210.079), 0.5);
    EXPECT_NEAR(pagina.height(), Pt(296.863), 0.5);
    // Stops the test here if the rows spilled over, since the positions below all refer to page 1.
    ASSERT_EQ(FerramentasPdf::Paginas(pdf), 1);

    // The footer is measured up from the bottom edge: 19.05 + 5.027 mm, or 68.25 points. The first
    // row is measured down from the top: 6.35 + 38.1 mm, or 126 points.
    const double topoRodape = pagina.height() - Pt(kMargemInferior + kAlturaRodape);
    const double topoDetalhe = Pt(kMargem + kAlturaCabecalho);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Where a text starts (or, right-aligned, ends) from the page's left and top edges, in points.
    struct Posicao {
        QString texto;
        double x;
        double topo;
        bool direita = false;
    };
    // The footer texts sit 0.529 mm, 1.5 points, below the top of their band.
    const double topoPagina = topoRodape + Pt(0.529);
    // Offsets are those of the layout, added to the left and top margins. For right-aligned texts
    // x is the right edge, the cell's left plus its width, as in 0.529 + 11.113 for the company
    // number. Some texts are listed twice on purpose: the date in the period line and in the row,
    // and 1 as company and as page number.
    const Posicao posicoes[] = {
        {QStringLiteral("Contabilização"), Pt(kMargem + 99.748 + 97.102), Pt(kMargem + 11.377), true},
        {QStringLiteral("Empresa:"), Pt(kMargem + 0.794), Pt(kMargem + 20.638)},
        {QStringLiteral("FRIGORIFICO"), Pt(kMargem + 15.61), Pt(kMargem + 20.638)},
        {QStringLiteral("Período:"), Pt(kMargem + 2.117), Pt(kMargem + 25.4)},
        {QStringLiteral("05/03/2024"), Pt(kMargem + 15.61), Pt(kMargem + 25.4)},
        {QStringLiteral("Empresa"), Pt(kMargem + 0.794), Pt(kMargem + 33.338)},
        {QStringLiteral("Data"), Pt(kMargem + 13.229), Pt(kMargem + 33.338)},
        {QStringLiteral("Chave"), Pt(kMargem + 40.217), Pt(kMargem + 33.338)},
        {QStringLiteral("Espécie"), Pt(kMargem + 49.477), Pt(kMargem + 33.338)},
        {QStringLiteral("Documento"), Pt(kMargem + 86.519), Pt(kMargem + 33.338)},
        {QStringLiteral("Descrição"), Pt(kMargem + 107.95), Pt(kMargem + 33.338)},
        {QStringLiteral("1"), Pt(kMargem + 0.529 + 11.113), topoDetalhe, true},
        {QStringLiteral("05/03/2024"), Pt(kMargem + 13.229), topoDetalhe},
        {QStringLiteral("4711"), Pt(kMargem + 30.956 + 17.463), topoDetalhe, true},
        {QStringLiteral("NF"), Pt(kMargem + 49.213), topoDetalhe},
        {QStringLiteral("DOC4711"), Pt(kMargem + 86.519), topoDetalhe},
        {QStringLiteral("Conta"), Pt(kMargem + 107.95), topoDetalhe},
        {QStringLiteral("Orbis"), Pt(kMargem), topoPagina},
        {QStringLiteral("Emissão:"), Pt(kMargem + 138.377), topoPagina},
        {hoje, Pt(kMargem + 153.723), topoPagina},
        {QStringLiteral("Pag.:"), Pt(kMargem + 178.859), topoPagina},
        {QStringLiteral("1"), pagina.width() - Pt(kMargem), topoPagina, true},
    };
    const std::vector<TPalavraPdf> palavras = FerramentasPdf::Palavras(pdf);
    // Glyph boxes start a little off the text's box: side bearings, the font's ascent.
    constexpr double kTolerancia = 1.5;
    for (const Posicao& esperada : posicoes) {
        SCOPED_TRACE(esperada.texto.toStdString() + " at " + std::to_string(esperada.x) + ", "
                     + std::to_string(esperada.topo));
        // The edge that the alignment fixes: the other one moves with the width of the text and of
        // the font used.
        const auto x = [&](const TPalavraPdf& p) { return esperada.direita ? p.caixa.right() : p.caixa.left(); };
        const auto distancia = [&](const TPalavraPdf& p) {
            return std::abs(x(p) - esperada.x) + std::abs(p.caixa.top() - esperada.topo);
        };
        // The same word can be printed in several places, the date alone three times, so the
        // occurrence nearest to the expected spot is taken. The two checks after it then decide
        // whether it is near enough.
        std::optional<TPalavraPdf> achada;
        for (const TPalavraPdf& p : palavras)
            if (p.pagina == 1 && p.texto == esperada.texto && (!achada || distancia(p) < distancia(*achada)))
                achada = p;
        ASSERT_TRUE(achada);
        EXPECT_NEAR(x(*achada), esperada.x, kTolerancia);
        EXPECT_NEAR(achada->caixa.top(), esperada.topo, kTolerancia);
    }
    // The words were checked one by one above; the page text shows that the longer phrases are
    // complete and in order.
    const QString texto = FerramentasPdf::TextoPagina(pdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Orbis - Sistemas Corporativos - RB")));
    EXPECT_TRUE(texto.contains(QStringLiteral("05/03/2024 a 05/03/2024")));
    EXPECT_EQ(texto.count(QStringLiteral("05/03/2024")), 3) << "the period twice and the row's date";
    // The row without values shows only its description.
    const std::optional<TPalavraPdf> sem = Primeira(palavras, 1, QStringLiteral("Sem"));
    ASSERT_TRUE(sem);
    // Words whose tops differ by less than a point share the line. Rows are about 10.5 points
    // apart, so the first row is not caught by this, while a 0 or a stray date printed for a null
    // would be.
    for (const TPalavraPdf& p : palavras)
        EXPECT_FALSE(std::abs(p.caixa.top() - sem->caixa.top()) < 1 && p.texto != QStringLiteral("Sem"))
            << "\"" << p.texto.toStdString() << "\" printed for a null value";

    // Every font must belong to one of the two families, but a single italic one is enough.
    bool italico = false;
    for (const QString& fonte : FerramentasPdf::Fontes(pdf)) {
        EXPECT_TRUE(fonte.contains(QStringLiteral("Arial")) || fonte.contains(QStringLiteral("LiberationSans")))
            << fonte.toStdString();
        italico = italico || fonte.contains(QStringLiteral("Italic"));
    }
    EXPECT_TRUE(italico) << "the company and period lines are italic";
}

// 300 characters in 60 words: the row grows to hold them all in the description column, and the
// next row starts under its last line.
TEST_F(RelatorioInconsistenciaContabilTest, longDescription_isPrintedWholeInItsColumn)
{
    QStringList palavras;
    // Zero-padded to three digits, w001 to w060, so the words have equal length and a lost or
    // swapped one shows in the comparison.
    for (int i = 1; i <= 60; ++i)
        palavras << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    // FIM is attached to the last word without a space, giving w060FIM. It still starts with w and
    // is collected below, so a description cut off at its very end fails the comparison. The
    // length is 60 × 4 + 59 + 3 = 302.
    const QString longa = palavras.join(u' ') + QStringLiteral("FIM");
    ASSERT_GT(longa.size(), 250);

    const QString pdf = Imprimir({Linha(1, longa), Linha(2, QStringLiteral("Seguinte"))});

    // The description column runs from 324 to about 566 points, with one point of slack on either
    // side for glyph boxes.
    const double esquerda = Pt(kMargem + 107.95) - 1;
    const double direita = Pt(kMargem + 107.95 + 85.461) + 1;
    double fim = 0;
    QStringList lidas;
    std::optional<TPalavraPdf> seguinte;
    for (const TPalavraPdf& p : FerramentasPdf::Palavras(pdf)) {
        if (p.texto.startsWith(u'w')) {
            lidas << p.texto;
            EXPECT_GE(p.caixa.left(), esquerda) << p.texto.toStdString();
            EXPECT_LE(p.caixa.right(), direita) << p.texto.toStdString();
            // Keeps the lowest edge reached by the long text, wherever its last line falls.
            fim = std::max(fim, p.caixa.bottom());
        } else if (p.texto == QStringLiteral("Seguinte")) {
            seguinte = p;
        }
    }
    // Joined in the order read from the PDF, so this checks the sequence of the lines as well as
    // their content.
    EXPECT_EQ(lidas.join(u' ').toStdString(), longa.toStdString());
    ASSERT_TRUE(seguinte);
    EXPECT_GE(seguinte->caixa.top(), fim - 0.5) << "the long description runs into the next row";
    // The text must end more than three row heights, 31.5 points, below the top of the detail
    // area; a row of fixed height would end after about 10.5.
    EXPECT_GT(fim - Pt(kMargem + kAlturaCabecalho), Pt(3 * kAlturaDetalhe)) << "the row did not grow";
}

// Under the 38.1 mm header and over the 5.027 mm footer, 271.6 mm of A4 inside the margins hold
// 61 rows of 3.704 mm: 150 rows take three pages, the second starting at row 62.
TEST_F(RelatorioInconsistenciaContabilTest, manyRows_numberEveryPageAndRepeatTheHeader)
{
    std::vector<TLinhaInconsistenciaContabil> linhas;
    // The key equals the row's position, so the first key on a page tells which row the page
    // starts with.
    for (int chave = 1; chave <= 150; ++chave)
        linhas.push_back(Linha(chave, QStringLiteral("Conta %1").arg(chave)));
    int impressas = 0;
    const QString pdf = Imprimir(linhas, &impressas);

    EXPECT_EQ(impressas, 3);
    ASSERT_EQ(FerramentasPdf::Paginas(pdf), 3);
    const std::vector<TPalavraPdf> palavras = FerramentasPdf::Palavras(pdf);
    // The key column's edges. Only the right one gets slack, because the numbers are aligned to
    // it. The limits matter because the company column and the descriptions, such as Conta 62,
    // also contain numbers.
    const double fimChave = Pt(kMargem + 30.956 + 17.463) + 1;
    const double inicioChave = Pt(kMargem + 30.956);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        EXPECT_TRUE(
            FerramentasPdf::TextoPagina(pdf, p).contains(QStringLiteral("Relação Inconsistências Contabilização")));
        const std::optional<TPalavraPdf> rotulo = Primeira(palavras, p, QStringLiteral("Pag.:"));
        ASSERT_TRUE(rotulo);
        // The page number is found by position, to the right of its label and on the same line,
        // since equal digits also occur among the rows.
        const auto numeroPagina = std::find_if(palavras.begin(), palavras.end(), [&](const TPalavraPdf& w) {
            return w.pagina == p && w.caixa.left() > rotulo->caixa.right()
                   && std::abs(w.caixa.top() - rotulo->caixa.top()) < 1;
        });
        ASSERT_NE(numeroPagina, palavras.end());
        EXPECT_EQ(numeroPagina->texto, QString::number(p));
        // The key column read top to bottom: the page's first row.
        std::optional<TPalavraPdf> primeira;
        for (const TPalavraPdf& w : palavras) {
            // toInt clears the flag for text that is not a number, which leaves out the column
            // title Chave although it lies within the same limits.
            bool numero = false;
            w.texto.toInt(&numero);
            if (numero && w.pagina == p && w.caixa.left() >= inicioChave && w.caixa.right() <= fimChave
                && (!primeira || w.caixa.top() < primeira->caixa.top()))
                primeira = w;
        }
        ASSERT_TRUE(primeira);
        // 61 rows a page give 1, 62 and 123 as first keys; the last page holds the remaining 28.
        EXPECT_EQ(primeira->texto.toInt(), 1 + (p - 1) * 61);
    }
}

} // namespace
