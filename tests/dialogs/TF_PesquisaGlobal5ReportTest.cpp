// TF_PesquisaGlobal5Report driven by keys and mouse on the plant's products: rows marked in
// multi-select mode returned in row order, the selection buttons, a single row returned unmarked,
// the active filter found from the statement with its red inactive rows and its message when no
// situation is chosen, the value kept between lookups, and the failures Open absorbs.
#include "PesquisaTeste.h"
#include "TF_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>

namespace {

// The leading 0 SEL is the mark column of multi-select mode: it is grid column 0, so
// CODIGO_PRODUTO is column 2 and ATIVO column 4. The order by SEQUENCIAL_PRODUTO lets the tests
// name rows by index, from PIC at 0 to INJ at 7 among the active products.
const QString kComSelecao = QStringLiteral(
    "select 0 SEL, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ATIVO from ORBIS_VEN.PRODUTO order by SEQUENCIAL_PRODUTO");

// Each test has its own window, but the lookups of one test share it, so the text left in
// Word_Search is still there for the next Open. The parameters are not: Open puts them back to
// their defaults, so they are set again before each lookup.
class TF_PesquisaGlobal5ReportTest : public PesquisaTeste {
protected:
    // An empty optional means cancelled or failed. A confirmed lookup holds a list, which may
    // itself be empty when no row was marked.
    std::optional<QStringList> abrir(std::function<void(TF_PesquisaGlobal5Report&)> acao)
    {
        return comJanela<TF_PesquisaGlobal5Report>([&] { return janela.Open(); }, std::move(acao));
    }

    void multiplaSelecao()
    {
        janela.parametrosPesquisa.Sql = kComSelecao;
        // Fields count from 1 and SEL is not counted, so 2 is CODIGO_PRODUTO.
        janela.parametrosPesquisa.ResultField = 2;
        janela.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }

    // Clicks a row's check box where the grid draws it.
    static void clicarMarca(QTableView& grade, int linha)
    {
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade.viewport());
        opcao.rect = grade.visualRect(grade.model()->index(linha, 0));
        // Without this flag the style lays out no indicator, and the click would miss the box. The
        // rectangle is in viewport coordinates, so the click goes to the viewport and not to the
        // table.
        opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect marca = grade.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, &grade);
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, marca.center());
    }

    TF_PesquisaGlobal5Report janela;
};

TEST_F(TF_PesquisaGlobal5ReportTest, marcadasVoltamNaOrdemDasLinhas)
{
    multiplaSelecao();
    const std::optional<QStringList> codigos = abrir([](TF_PesquisaGlobal5Report& j) {
        QTableView& grade = *j.cxGrid1DBTableView1;
        EXPECT_TRUE(j.pnlAtivo->isVisible()) << "the statement has ATIVO";
        EXPECT_TRUE(j.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(j.ComboBox1->currentText(), QStringLiteral("CODIGO_PRODUTO"));
        EXPECT_EQ(j.ComboBox1->count(), 3) << "neither SEL nor ATIVO is offered";
        EXPECT_EQ(coluna(grade, 2), (QStringList{"PIC", "ACM", "PAT", "CXA", "P50", "PUX", "CMT", "INJ"}))
            << "opened already searched, active products only";
        EXPECT_TRUE(grade.model()->headerData(0, Qt::Horizontal).toString().isEmpty());
        EXPECT_TRUE(grade.isColumnHidden(4)) << "the active flag is no data column";

        // The marks are made from the bottom up: row 3 (CXA) by mouse, then rows 2 (PAT) and 0
        // (PIC) with Space. The answer PIC, PAT, CXA therefore follows the rows and not the order
        // of marking.
        clicarMarca(grade, 3);
        grade.setFocus();
        grade.setCurrentIndex(grade.model()->index(2, 0));
        QTest::keyClick(&grade, Qt::Key_Space);
        grade.setCurrentIndex(grade.model()->index(0, 0));
        QTest::keyClick(&grade, Qt::Key_Space);
        QTest::keyClick(&grade, Qt::Key_Return);
    });
    ASSERT_TRUE(codigos);
    EXPECT_EQ(*codigos, (QStringList{"PIC", "PAT", "CXA"}));
    EXPECT_TRUE(janela.parametrosPesquisa.Sql.isEmpty()) << "the parameters go back to their defaults";
}

TEST_F(TF_PesquisaGlobal5ReportTest, botoesDeSelecaoEDuploClique)
{
    multiplaSelecao();
    const std::optional<QStringList> codigos = abrir([](TF_PesquisaGlobal5Report& j) {
        QTableView& grade = *j.cxGrid1DBTableView1;
        // Row 5 and not row 0, so that a jump back to the first row would be noticed.
        grade.setCurrentIndex(grade.model()->index(5, 2));
        j.b_SelecionarTodos->click();
        EXPECT_EQ(grade.currentIndex().row(), 5) << "the current row stays";
        EXPECT_EQ(grade.model()->index(7, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        // All eight rows are marked here, so inverting leaves none. Row 1 is then marked alone and
        // the next inversion marks the other seven, which gives b_DesmarcarTodos something to
        // clear: a mark it left behind would join P50 and CMT in the answer.
        j.b_InverterSelecao->click();
        EXPECT_EQ(grade.model()->index(7, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        clicarMarca(grade, 1);
        j.b_InverterSelecao->click();
        j.b_DesmarcarTodos->click();
        clicarMarca(grade, 6);
        // A double click marks its row and confirms.
        duploClique(grade, 4, 3);
    });
    ASSERT_TRUE(codigos);
    EXPECT_EQ(*codigos, (QStringList{"P50", "CMT"}));
}

TEST_F(TF_PesquisaGlobal5ReportTest, valorFicaEntreConsultasEUmaLinhaVoltaSemMarcar)
{
    multiplaSelecao();
    EXPECT_FALSE(abrir([](TF_PesquisaGlobal5Report& j) {
        j.ComboBox1->setCurrentText(QStringLiteral("DESCRICAO"));
        digitarEEnter(j.Word_Search, QStringLiteral("picanha"));
        EXPECT_EQ(j.cxGrid1DBTableView1->model()->rowCount(), 3);
        QTest::keyClick(j.cxGrid1DBTableView1, Qt::Key_Escape);
    }));
    EXPECT_TRUE(janela.parametrosPesquisa.Sql.isEmpty()) << "cancelled, the parameters are reset too";
    EXPECT_EQ(janela.parametrosPesquisa.ResultField.toInt(), 1);
    EXPECT_EQ(janela.parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_EQ(janela.parametrosPesquisa.DefaultOperator.toInt(), 3);

    // The next lookup searches at once with the text left: three rows, none marked.
    multiplaSelecao();
    // The reset left DefaultField at 2, the product code, and no code contains "picanha"; 3 is
    // DESCRICAO.
    janela.parametrosPesquisa.DefaultField = 3;
    const std::optional<QStringList> nenhuma = abrir([](TF_PesquisaGlobal5Report& j) {
        EXPECT_EQ(j.Word_Search->text(), QStringLiteral("picanha"));
        EXPECT_EQ(coluna(*j.cxGrid1DBTableView1, 2), (QStringList{"PIC", "P50", "PUX"}));
        j.B_OK->click();
    });
    ASSERT_TRUE(nenhuma);
    EXPECT_TRUE(nenhuma->isEmpty());

    // One row found as the window is shown: it is the answer, marked or not, with no window.
    janela.Word_Search->setText(QStringLiteral("pat"));
    multiplaSelecao();
    janela.parametrosPesquisa.DefaultField = 3;
    // Open is called without comJanela because there is no window to act on. The comparison also
    // fails if the optional is empty.
    EXPECT_EQ(janela.Open(), QStringList{"PAT"});
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(TF_PesquisaGlobal5ReportTest, filtroDeSituacaoComInativosEmVermelho)
{
    // With no SEL column, CODIGO_PRODUTO is field 1, which is already the default ResultField.
    janela.parametrosPesquisa.Sql =
        QStringLiteral("select CODIGO_PRODUTO, DESCRICAO, ATIVO from ORBIS_VEN.PRODUTO order by SEQUENCIAL_PRODUTO");
    janela.parametrosPesquisa.DefaultField = 1;
    const std::optional<QStringList> codigos = abrir([](TF_PesquisaGlobal5Report& j) {
        QTableView& grade = *j.cxGrid1DBTableView1;
        EXPECT_FALSE(j.pnlMultiplasSelecao->isVisible());
        QTest::mouseClick(j.chkInativos, Qt::LeftButton);
        // The active box starts checked, so checking the inactive one as well brings every
        // product. By sequence MAM falls at row 3, between PAT and CXA, and that is the row
        // expected in red.
        ASSERT_EQ(grade.model()->rowCount(), int(kProdutosPesquisa.size()));
        EXPECT_EQ(grade.model()->index(3, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(grade.model()->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // "Inativos" alone finds the one inactive product and confirms it.
        QTest::mouseClick(j.chkAtivos, Qt::LeftButton);
    });
    ASSERT_TRUE(codigos);
    EXPECT_EQ(*codigos, QStringList{"MAM"});
}

TEST_F(TF_PesquisaGlobal5ReportTest, semSituacaoEscolhidaAvisaENaoPesquisa)
{
    janela.parametrosPesquisa.Sql = QStringLiteral("select CODIGO_PRODUTO, DESCRICAO, ATIVO from ORBIS_VEN.PRODUTO");
    QStringList mensagens;
    abrir([&](TF_PesquisaGlobal5Report& j) {
        const int antes = j.cxGrid1DBTableView1->model()->rowCount();
        // The message is answered while the click is still being handled, so the observer must
        // exist before the click.
        ObservadorJanela<QMessageBox> aviso([&](QMessageBox& caixa) {
            mensagens << caixa.text();
            caixa.accept();
        });
        // chkAtivos is the only box checked at first, so this click leaves no situation chosen.
        QTest::mouseClick(j.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(j.cxGrid1DBTableView1->model()->rowCount(), antes);
        j.B_Cancela->click();
    });
    EXPECT_EQ(mensagens, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
}

TEST_F(TF_PesquisaGlobal5ReportTest, falhasDoOpenNaoDevolvemListaEZeramOsParametros)
{
    // dual yields one row, and one row is answered at once, so a statement that got past the
    // column check would return a list here.
    const QString onzeColunas = QStringLiteral("select 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9, 10 C10, 11 C11 from dual");
    struct Caso {
        const char* nome;
        QString sql;
        bool multipla;
    };
    // The last statement names ATIVO without returning it as a column, which Open also treats as a
    // failure. Each case sets the parameters again because the failed Open before it cleared them.
    for (const Caso& caso : std::vector<Caso>{
             {"eleven columns, single mode", onzeColunas, false},
             {"twelve columns, multi-select", QString(onzeColunas).replace(" from", ", 12 C12 from"), true},
             {"statement that fails", QStringLiteral("select * from ORBIS_VEN.NAO_EXISTE"), false},
             {"ATIVO only in the condition", QStringLiteral("select CODIGO_PRODUTO from ORBIS_VEN.PRODUTO where ATIVO = 1"), false},
         }) {
        janela.parametrosPesquisa.Sql = caso.sql;
        janela.parametrosPesquisa.utilizaMultiplasSelecao = caso.multipla;
        EXPECT_FALSE(janela.Open()) << caso.nome;
        EXPECT_FALSE(janela.isVisible()) << caso.nome;
        EXPECT_TRUE(janela.parametrosPesquisa.Sql.isEmpty()) << caso.nome;
        EXPECT_FALSE(janela.parametrosPesquisa.utilizaMultiplasSelecao) << caso.nome;
    }
    // Ten columns are what the grid binds in single mode (the one row is the answer at once).
    janela.parametrosPesquisa.Sql = QString(onzeColunas).replace(", 11 C11", "");
    EXPECT_EQ(janela.Open(), QStringList{"1"});
}

} // namespace
