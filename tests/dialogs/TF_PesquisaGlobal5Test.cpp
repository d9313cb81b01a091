// TF_PesquisaGlobal5 driven by keys and mouse on the plant's products: a search with one match
// confirms at once, one with several stays on the first row, a ROWID column is neither shown nor
// offered, the first ordering is replaced by a clicked title, and Enter (anywhere but in the value
// field) or a double click confirms.
#include "PesquisaTeste.h"
#include "TF_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Each action ends the lookup itself: it confirms, cancels, or runs a search that finds exactly
// one row. What Open then returns is the chosen row's result field, or null when there is no row
// to take it from.
class TF_PesquisaGlobal5Test : public PesquisaTeste {
protected:
    // Fields count from 1, so the defaults search DESCRICAO (3) with the first operator,
    // "Iniciado", and return SEQUENCIAL_PRODUTO (1).
    TVariant abrir(const QString& consulta, const QString& ordem, std::function<void(TF_PesquisaGlobal5&)> acao,
                   int campoResultado = 1, int campoPadrao = 3, int operadorPadrao = 1)
    {
        return comJanela<TF_PesquisaGlobal5>(
            [&] { return janela.Open(consulta, campoResultado, campoPadrao, operadorPadrao, pgWordSearch, ordem); },
            std::move(acao));
    }

    const QString produtos = QStringLiteral("select SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO from ORBIS_VEN.PRODUTO");
    TF_PesquisaGlobal5 janela;
};

TEST_F(TF_PesquisaGlobal5Test, umaLinhaEncontradaConfirmaNaHora)
{
    const TVariant sequencial = abrir(produtos, QStringLiteral("SEQUENCIAL_PRODUTO"), [](TF_PesquisaGlobal5& j) {
        EXPECT_EQ(j.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_EQ(QApplication::focusWidget(), j.Word_Search);
        EXPECT_FALSE(j.B_Localiza->isEnabled()) << "nothing to find yet";
        // No confirming key follows: "pat" finds one row, the window closes on it and Open returns
        // its SEQUENCIAL_PRODUTO, 3.
        digitarEEnter(j.Word_Search, QStringLiteral("pat"));
    });
    EXPECT_EQ(sequencial.toInt(), 3);
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(TF_PesquisaGlobal5Test, variasLinhasFicamNaPrimeiraEEnterForaDoValorConfirma)
{
    // The ordering is passed with spaces around the name and still has to sort the rows.
    const TVariant sequencial = abrir(produtos, QStringLiteral(" DESCRICAO "), [this](TF_PesquisaGlobal5& j) {
        EXPECT_EQ(coluna(*j.DBGrid1, 2).first(), QStringLiteral("Acém")) << "first ordering by DESCRICAO";
        j.Word_Search->setText(QStringLiteral("picanha"));
        j.B_Localiza->click();
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(coluna(*j.DBGrid1, 2), (QStringList{"Picanha", "Picanha 50% gordura", "Picanha_X"}));
        clicarTitulo(*j.DBGrid1, 1);
        EXPECT_EQ(coluna(*j.DBGrid1, 1), (QStringList{"P50", "PIC", "PUX"})) << "ordered by the code instead";
        // If the title's ordering were added after the first one, the count would be 2.
        EXPECT_EQ(ultimaInstrucao().sql.count(QStringLiteral("\nORDER BY ")), 1) << "the first ordering is replaced";
        // The reordered rows are P50, PIC, PUX with the first one current, so Down lands on PIC,
        // whose SEQUENCIAL_PRODUTO is the 1 expected below.
        QTest::keyClick(j.DBGrid1, Qt::Key_Down);
        // Enter in the operator list confirms too.
        j.ComboBox2->setFocus();
        QTest::keyClick(j.ComboBox2, Qt::Key_Return);
    });
    EXPECT_EQ(sequencial.toInt(), 1);
}

TEST_F(TF_PesquisaGlobal5Test, rowidNaoApareceNemEOferecido)
{
    const QString comRowid =
        QStringLiteral("select ROWID, CODIGO_PRODUTO, DESCRICAO from ORBIS_VEN.PRODUTO where ATIVO = 1");
    // Result field 2 returns the code, so ROWID still counts as field 1 although it is hidden.
    const TVariant codigo = abrir(
        comRowid, QString(),
        [](TF_PesquisaGlobal5& j) {
            EXPECT_TRUE(j.DBGrid1->isColumnHidden(0));
            EXPECT_FALSE(j.DBGrid1->isColumnHidden(1));
            QStringList oferecidas;
            for (int i = 0; i < j.ComboBox1->count(); ++i)
                oferecidas << j.ComboBox1->itemText(i);
            EXPECT_EQ(oferecidas, (QStringList{"CODIGO_PRODUTO", "DESCRICAO"}));
            // Hidden again after a search reopens the query.
            j.Word_Search->setText(QStringLiteral("p"));
            QTest::keyClick(j.Word_Search, Qt::Key_F3);
            EXPECT_TRUE(j.DBGrid1->isColumnHidden(0));
            // More than one product matches "p", so the search did not confirm by itself and the
            // window is still open. The double click goes to column 1 because column 0 is hidden.
            duploClique(*j.DBGrid1, 0, 1);
        },
        2, 1);
    EXPECT_EQ(codigo.toString(), QStringLiteral("PIC"));
}

TEST_F(TF_PesquisaGlobal5Test, semPesquisaComecaNaGradeEEscCancela)
{
    // The abrir helper passes pgWordSearch, so this test calls Open itself with pgSingle. In that
    // mode the grid has the focus and the search action is disabled.
    const TVariant nada = comJanela<TF_PesquisaGlobal5>(
        [&] { return janela.Open(produtos, 1, 2, 1, pgSingle, QString()); },
        [](TF_PesquisaGlobal5& j) {
            EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1);
            EXPECT_FALSE(j.Pesquisar1->isEnabled());
            QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
        });
    EXPECT_TRUE(nada.isNull());
}

TEST_F(TF_PesquisaGlobal5Test, pesquisaSemLinhasFicaAbertaEConfirmarDevolveNulo)
{
    // Only a single match closes the window by itself; with no match it stays open so that another
    // value can be tried.
    const TVariant nada = abrir(produtos, QString(), [](TF_PesquisaGlobal5& j) {
        digitarEEnter(j.Word_Search, QStringLiteral("nenhum produto assim"));
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.DBGrid1->model()->rowCount(), 0);
        // There is no current row to read, so confirming gives the same null as Esc.
        QTest::keyClick(j.DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(nada.isNull());
    EXPECT_FALSE(janela.isVisible());
}

} // namespace
