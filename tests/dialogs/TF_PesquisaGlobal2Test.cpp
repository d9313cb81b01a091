// TF_PesquisaGlobal2 driven by keys and mouse on the plant's products: a lookup without a search
// panel, the preselected column and operator, searches that replace each other, values that would
// break a statement searched for as they are, the sort by a clicked title, cancelling, and a bad
// value reported through the error handler while the window stays open.
#include "PesquisaTeste.h"
#include "TF_PesquisaGlobal2.h"
#include "TQuery.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Ordered by the key, so the grid's rows follow the plant's list and the expected lists can be
// written in that order. There is no filter on ATIVO, so the inactive product is among the nine
// rows.
const QString kProdutos = QStringLiteral(
    "select SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO from ORBIS_VEN.PRODUTO order by SEQUENCIAL_PRODUTO");

// The same window object is opened again for each case of a test, so what was typed or chosen in
// one opening can still be there in the next.
class TF_PesquisaGlobal2Test : public PesquisaTeste {
protected:
    // Open counts columns from 1: result field 1 gives SEQUENCIAL_PRODUTO and 2 gives
    // CODIGO_PRODUTO, and the preselected column is counted the same way. The fixture's coluna()
    // counts from 0, so the code is column 1 there.
    TVariant abrir(pgStyle estilo, std::function<void(TF_PesquisaGlobal2&)> acao, int campoResultado = 1,
                   int campoPadrao = 3, int operadorPadrao = 4)
    {
        // Open blocks while the window is up, so `acao` runs from the observer's timer in the
        // meantime, and the value returned is the one Open gave after the window closed.
        return comJanela<TF_PesquisaGlobal2>(
            [&] { return janela.Open(kProdutos, campoResultado, campoPadrao, operadorPadrao, estilo); },
            std::move(acao));
    }

    TF_PesquisaGlobal2 janela;
};

TEST_F(TF_PesquisaGlobal2Test, semPainelDePesquisaEnterNaGradeConfirma)
{
    const TVariant codigo = abrir(
        pgSingle,
        [](TF_PesquisaGlobal2& j) {
            EXPECT_FALSE(j.Panel_Pesquisa->isVisible());
            EXPECT_FALSE(j.B_Pesquisa->isVisible());
            EXPECT_FALSE(j.Pesquisar1->isEnabled());
            EXPECT_EQ(j.windowTitle(), QStringLiteral("Pesquisa "));
            j.DBGrid1->setFocus();
            QTest::keyClick(j.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(j.DBGrid1->model()->rowCount(), int(kProdutosPesquisa.size())) << "F3 does nothing";
            // Down moves from the first row to the second, so confirming returns the code of
            // product 2, ACM, as result field 2 asks.
            QTest::keyClick(j.DBGrid1, Qt::Key_Down);
            QTest::keyClick(j.DBGrid1, Qt::Key_Return);
        },
        2);
    EXPECT_EQ(codigo.toString(), QStringLiteral("ACM"));
    EXPECT_FALSE(janela.isVisible());
}

TEST_F(TF_PesquisaGlobal2Test, listasPreSelecionadasEPesquisasQueSeSubstituem)
{
    const TVariant sequencial = abrir(
        pgWordSearch,
        [&](TF_PesquisaGlobal2& j) {
            EXPECT_EQ(j.ComboBox1->currentText(), QStringLiteral("CODIGO_PRODUTO"));
            EXPECT_EQ(j.ComboBox2->currentText(), QStringLiteral("Contendo"));
            EXPECT_TRUE(j.RadioMaiuscula->isChecked());
            EXPECT_EQ(QApplication::focusWidget(), j.Word_Search);

            // A lower-case "p" finds the codes in capitals because the upper-case option is on:
            // PIC, PAT, P50 and PUX are the four that hold a P.
            digitarEEnter(j.Word_Search, QStringLiteral("p"));
            EXPECT_EQ(coluna(*j.DBGrid1, 1), (QStringList{"PIC", "PAT", "P50", "PUX"}));
            EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1) << "Enter in the panel moves to the grid";

            j.ComboBox1->setCurrentText(QStringLiteral("DESCRICAO"));
            j.Word_Search->clear();
            // Enter works from the column list as well as from the value field. All nine rows come
            // back, so the new search replaces the previous one instead of narrowing its four
            // rows.
            digitarEEnter(j.ComboBox1, QString());
            EXPECT_EQ(j.DBGrid1->model()->rowCount(), int(kProdutosPesquisa.size())) << "an empty value contains all";
            j.Word_Search->setText(QStringLiteral("PICANHA"));
            QTest::keyClick(j.Word_Search, Qt::Key_F3);
            EXPECT_EQ(coluna(*j.DBGrid1, 2), (QStringList{"Picanha", "Picanha 50% gordura", "Picanha_X"}));
            // Three searches, one WHERE line, in its place between the markers.
            const QStringList linhas = ultimaInstrucao().sql.split(u'\n');
            // Two lines hold the word: the marker comment and the clause itself. A third would
            // mean that an earlier search had left its clause behind.
            EXPECT_EQ(linhas.filter(QStringLiteral("WHERE")).size(), 2) << linhas.join(u'\n').toStdString();
            EXPECT_EQ(linhas.mid(3, 3), (QStringList{"/* Clausula WHERE */",
                                                    "WHERE UPPER(\"DESCRICAO\") LIKE :ValorPesquisa",
                                                    "/* Clausula ORDER BY */"}));
            j.DBGrid1->setFocus();
            // Ctrl+End goes to the last of the three rows found, Picanha_X, whose key is 7.
            QTest::keyClick(j.DBGrid1, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(j.DBGrid1, Qt::Key_Return);
        },
        1, 2, 1);
    EXPECT_EQ(sequencial.toInt(), 7);
}

TEST_F(TF_PesquisaGlobal2Test, valoresQueQuebrariamAInstrucaoSaoPesquisadosComoSao)
{
    // In "Picanha_" with "Iniciado" the underscore stands for any one character, so it finds
    // "Picanha 50% gordura" and "Picanha_X" but not plain "Picanha", which has nothing after the
    // last letter. "%" with "=" finds nothing, since no description is just that sign.
    struct Caso {
        QString valor;
        QString operador;
        QStringList encontrados;
    };
    // "%" and "_" keep their wildcard meaning with LIKE, and are plain characters with "=".
    const std::vector<Caso> casos{
        {"d'água", "Contendo", {"CXA"}},
        {"x' OR '1'='1", "=", {"INJ"}},
        {"' OR '1'='1", "Finalizado", {"INJ"}},
        {"-- especial;", "Contendo", {"CMT"}},
        {"; ok", "Finalizado", {"CMT"}},
        {"%", "=", {}},
        {"50%", "Contendo", {"P50"}},
        {"Picanha_X", "=", {"PUX"}},
        {"Picanha_", "Iniciado", {"P50", "PUX"}},
    };
    for (const Caso& caso : casos) {
        comandos.limpar();
        abrir(pgWordSearch, [&](TF_PesquisaGlobal2& j) {
            j.RadioIdentico->click();
            j.ComboBox2->setCurrentText(caso.operador);
            // The window keeps the last value typed.
            j.Word_Search->clear();
            digitarEEnter(j.Word_Search, caso.valor);
            EXPECT_EQ(coluna(*j.DBGrid1, 1), caso.encontrados) << caso.valor.toStdString();
            const TStatementLogEntry instrucao = ultimaInstrucao();
            // The typed value must not be in the statement's text at all, only in its single bind.
            // The bind is checked with contains because LIKE searches carry their added wildcards
            // inside the bound value.
            EXPECT_FALSE(instrucao.sql.contains(caso.valor)) << instrucao.sql.toStdString();
            // A failed ASSERT leaves only this lambda, so the Escape below is skipped and the
            // window stays open until the observer's time limit closes it.
            ASSERT_EQ(instrucao.params.size(), 1u);
            EXPECT_TRUE(instrucao.params[0].value.toString().contains(caso.valor));
            QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
        });
    }
    // Errors raised inside the window go to the handler and not to the test, so they have to be
    // looked for here.
    EXPECT_TRUE(errosTratados.isEmpty()) << errosTratados.join(u'\n').toStdString();
}

TEST_F(TF_PesquisaGlobal2Test, tituloClicadoOrdenaPelaColunaEntreAspas)
{
    // The aliases have accents and blanks, so sorting by them works only if the window puts the
    // names in quotes.
    const QString consulta = QStringLiteral(
        "select CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição do produto\" from ORBIS_VEN.PRODUTO");
    comJanela<TF_PesquisaGlobal2>([&] { return janela.Open(consulta, 1, 1, 1, pgWordSearch); },
                                  [&](TF_PesquisaGlobal2& j) {
                                      clicarTitulo(*j.DBGrid1, 1);
                                      EXPECT_TRUE(ultimaInstrucao().sql.endsWith(
                                          "/* Clausula ORDER BY */\nORDER BY \"Descrição do produto\""));
                                      EXPECT_EQ(coluna(*j.DBGrid1, 1).first(), QStringLiteral("Acém"));
                                      clicarTitulo(*j.DBGrid1, 0);
                                      // The second title replaces the first in the ORDER BY clause
                                      // instead of being added to it.
                                      EXPECT_TRUE(ultimaInstrucao().sql.endsWith(
                                          "/* Clausula ORDER BY */\nORDER BY \"Código\""));
                                      EXPECT_EQ(coluna(*j.DBGrid1, 0).first(), QStringLiteral("ACM"));
                                      EXPECT_EQ(coluna(*j.DBGrid1, 0).last(), QStringLiteral("PUX"));
                                      j.B_Cancela->click();
                                  });
    EXPECT_TRUE(errosTratados.isEmpty()) << errosTratados.join(u'\n').toStdString();
}

TEST_F(TF_PesquisaGlobal2Test, cancelarDevolveNuloEFechaAConsulta)
{
    // Both ways run on the same window, so the second pass also shows that it can be opened again
    // after being cancelled.
    for (const auto& cancelar : std::vector<std::function<void(TF_PesquisaGlobal2&)>>{
             [](TF_PesquisaGlobal2& j) { QTest::keyClick(j.Word_Search, Qt::Key_Escape); },
             [](TF_PesquisaGlobal2& j) { j.B_Cancela->click(); },
         }) {
        EXPECT_TRUE(abrir(pgWordSearch, cancelar).isNull());
        // No rows left in the grid's model shows that the query was closed along with the window.
        EXPECT_EQ(janela.DBGrid1->model()->rowCount(), 0);
    }
}

TEST_F(TF_PesquisaGlobal2Test, valorQueNaoConverteVaiAoTratadorEAJanelaContinua)
{
    const TVariant sequencial = abrir(pgWordSearch, [&](TF_PesquisaGlobal2& j) {
        j.ComboBox1->setCurrentText(QStringLiteral("SEQUENCIAL_PRODUTO"));
        // With "=" the column is compared as a number, so the bound "abc" has to be converted and
        // the database refuses it.
        j.ComboBox2->setCurrentText(QStringLiteral("="));
        j.RadioIdentico->click();
        digitarEEnter(j.Word_Search, QStringLiteral("abc"));
        // The error arises inside the window's event handling, where the handler installed in
        // SetUp records it; Open neither throws nor returns.
        ASSERT_EQ(errosTratados.size(), 1);
        EXPECT_TRUE(errosTratados.first().contains(QStringLiteral("ORA-01722"))) << errosTratados.first().toStdString();
        EXPECT_TRUE(j.isVisible());
        j.Word_Search->setText(QStringLiteral("3"));
        // The first Enter searches and moves the focus to the grid; the second, sent to the grid,
        // confirms the only row found, so Open returns 3.
        QTest::keyClick(j.Word_Search, Qt::Key_Return);
        QTest::keyClick(j.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(sequencial.toInt(), 3);
}

TEST_F(TF_PesquisaGlobal2Test, instrucaoQueFalhaChegaAQuemAbriu)
{
    // No observer is needed, as the statement fails before a window is shown. Here the exception
    // leaves Open itself and reaches the caller.
    EXPECT_THROW(janela.Open(QStringLiteral("select * from ORBIS_VEN.NAO_EXISTE"), 1, 1, 1, pgWordSearch), EDatabaseError);
    EXPECT_FALSE(janela.isVisible());
}

} // namespace
