// TF_PesquisaGlobal driven by keys and mouse on the plant's products, over a statement the caller
// prepared with its WordSearch parameter: the three search modes, the fields of the chosen row kept
// for GetResults, the title click toggling the caller's ordering with the search kept, a rewrite
// that breaks the statement put back after "Erro no filtro!", and F3 and Esc only from the grid.
#include "PesquisaTeste.h"
#include "TF_PesquisaGlobal.h"
#include "TQuery.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The statement lives in the window's own query and a title click rewrites it there, so abrir
// loads it again before each Open. The fields of the last chosen row stay in the window after it
// closes, which is why the tests read GetResults from janela afterwards.
class TF_PesquisaGlobalTest : public PesquisaTeste {
protected:
    TVariant abrir(const QString& consulta, bool pesquisa, std::function<void(TF_PesquisaGlobal&)> acao)
    {
        janela.Query1().SQL() = consulta.split(u'\n');
        // Fields count from 1, so Open returns the second column, CODIGO_PRODUTO in most of these
        // statements.
        janela.ResultField = 2;
        janela.WordSearch = pesquisa;
        return comJanela<TF_PesquisaGlobal>([&] { return janela.Open(); }, std::move(acao));
    }

    // The parameter is compared with UPPER(DESCRICAO), so the typed text has to arrive in
    // capitals: "picanha" is bound as %PICANHA%.
    const QString produtos = QStringLiteral("select SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO\n"
                                            "  from ORBIS_VEN.PRODUTO\n"
                                            " where UPPER(DESCRICAO) like :WordSearch\n"
                                            " order by SEQUENCIAL_PRODUTO");
    TF_PesquisaGlobal janela;
};

TEST_F(TF_PesquisaGlobalTest, modosDePesquisaEResultadosDaLinhaEscolhida)
{
    const TVariant codigo = abrir(produtos, true, [](TF_PesquisaGlobal& j) {
        EXPECT_TRUE(j.Panel_Pesquisa->isVisible());
        EXPECT_TRUE(j.RadioButton1->isChecked());
        EXPECT_EQ(j.DBGrid1->model()->rowCount(), int(kProdutosPesquisa.size())) << "unfiltered when shown";
        EXPECT_EQ(QApplication::focusWidget(), j.Word_Search);

        struct Caso {
            QRadioButton* modo;
            QString texto;
            QStringList codigos;
        };
        // RadioButton1 finds the text anywhere, RadioButton2 at the start and RadioButton3 at the
        // end: "nha" finds "Picanha" but neither "Picanha 50% gordura" nor "Picanha_X". The
        // apostrophe in "d'água" does not break the statement because the text is bound as a
        // parameter. That case must stay last, since its row, CXA, is the one confirmed after the
        // loop.
        for (const Caso& caso : std::vector<Caso>{{j.RadioButton1, "ANH", {"PIC", "P50", "PUX"}},
                                                  {j.RadioButton2, "p", {"PIC", "PAT", "P50", "PUX"}},
                                                  {j.RadioButton3, "nha", {"PIC", "MAM"}},
                                                  {j.RadioButton1, "d'água", {"CXA"}}}) {
            caso.modo->click();
            j.Word_Search->clear();
            digitarEEnter(j.Word_Search, caso.texto);
            EXPECT_EQ(coluna(*j.DBGrid1, 1), caso.codigos) << caso.texto.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1);
        }
        // One match does not confirm by itself in this window: it waits, with the focus in the
        // grid, for Return.
        QTest::keyClick(j.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(codigo.toString(), QStringLiteral("CXA"));
    EXPECT_EQ(janela.GetResults(1).toInt(), 5);
    EXPECT_EQ(janela.GetResults(3).toString(), QStringLiteral("Caixa d'água"));
    // The statement has three fields, so asking for a fourth gives null and no error.
    EXPECT_TRUE(janela.GetResults(4).isNull());

    // A cancelled lookup leaves the last results.
    EXPECT_TRUE(abrir(produtos, true, [](TF_PesquisaGlobal& j) { j.B_Cancela->click(); }).isNull());
    EXPECT_EQ(janela.GetResults(2).toString(), QStringLiteral("CXA"));
}

TEST_F(TF_PesquisaGlobalTest, tituloAlternaAOrdemEMantemAPesquisa)
{
    abrir(produtos, true, [this](TF_PesquisaGlobal& j) {
        digitarEEnter(j.Word_Search, QStringLiteral("picanha"));
        clicarTitulo(*j.DBGrid1, 1);
        // The direction is also written as a comment at the end of the statement. A second click
        // on the same title turns ASC into DESC, and a click on another title starts again at ASC.
        EXPECT_TRUE(ultimaInstrucao().sql.endsWith(" order by \"CODIGO_PRODUTO\" ASC /* ORDER ASC */"));
        EXPECT_EQ(coluna(*j.DBGrid1, 1), (QStringList{"P50", "PIC", "PUX"}));
        clicarTitulo(*j.DBGrid1, 1);
        EXPECT_TRUE(ultimaInstrucao().sql.endsWith(" order by \"CODIGO_PRODUTO\" DESC /* ORDER DESC */"));
        EXPECT_EQ(coluna(*j.DBGrid1, 1), (QStringList{"PUX", "PIC", "P50"}));
        clicarTitulo(*j.DBGrid1, 0);
        EXPECT_TRUE(ultimaInstrucao().sql.endsWith(" order by \"SEQUENCIAL_PRODUTO\" ASC /* ORDER ASC */"));
        EXPECT_EQ(coluna(*j.DBGrid1, 1), (QStringList{"PIC", "P50", "PUX"}));
        // The text is wrapped in % on both sides because RadioButton1 is the mode in use. It is
        // still bound after three rewrites, so no reordering dropped the search.
        EXPECT_EQ(ultimaInstrucao().params.front().value.toString(), QStringLiteral("%PICANHA%"));
        QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errosTratados.isEmpty()) << errosTratados.join(u'\n').toStdString();
}

TEST_F(TF_PesquisaGlobalTest, reescritaQueNaoAbreVoltaAInstrucaoAnterior)
{
    // The rewrite takes the first "where" it meets, here inside a column's name.
    const QString nomeComWhere = QStringLiteral("select CODIGO_PRODUTO, DESCRICAO ANYWHERE from ORBIS_VEN.PRODUTO\n"
                                             " where UPPER(DESCRICAO) like :WordSearch\n"
                                             " order by CODIGO_PRODUTO");
    QStringList mensagens;
    abrir(nomeComWhere, true, [&](TF_PesquisaGlobal& j) {
        // The error box appears during the title click, so the observer has to be waiting before
        // it.
        ObservadorJanela<QMessageBox> erro([&](QMessageBox& caixa) {
            mensagens << caixa.text();
            caixa.accept();
        });
        clicarTitulo(*j.DBGrid1, 1);
        // The lines are back exactly as abrir loaded them and the query is open again, with every
        // product since no search was made.
        EXPECT_EQ(j.Query1().SQL(), nomeComWhere.split(u'\n'));
        EXPECT_EQ(j.DBGrid1->model()->rowCount(), int(kProdutosPesquisa.size()));
        QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_EQ(mensagens, QStringList{"Erro no filtro!"});
}

TEST_F(TF_PesquisaGlobalTest, f3EEscSoNaGradeESemPesquisaNaoHaPainel)
{
    const TVariant codigo = abrir(produtos, true, [](TF_PesquisaGlobal& j) {
        j.Word_Search->setText(QStringLiteral("pat"));
        // In the value field neither key acts: "pat" is already typed, yet all the rows remain
        // after F3 and Esc leaves the window open.
        QTest::keyClick(j.Word_Search, Qt::Key_F3);
        QTest::keyClick(j.Word_Search, Qt::Key_Escape);
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(j.DBGrid1->model()->rowCount(), int(kProdutosPesquisa.size())) << "F3 outside the grid";
        j.DBGrid1->setFocus();
        // The same key from the grid runs the search with the text left in the field, and the
        // single row still needs Return.
        QTest::keyClick(j.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(coluna(*j.DBGrid1, 1), QStringList{"PAT"});
        QTest::keyClick(j.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(codigo.toString(), QStringLiteral("PAT"));

    const QString semParametro = QStringLiteral("select SEQUENCIAL_PRODUTO, CODIGO_PRODUTO from ORBIS_VEN.PRODUTO");
    // With WordSearch off there is no parameter to fill, so the panel is hidden, the search action
    // is disabled and the grid takes the focus.
    EXPECT_TRUE(abrir(semParametro, false, [](TF_PesquisaGlobal& j) {
                    EXPECT_FALSE(j.Panel_Pesquisa->isVisible());
                    EXPECT_FALSE(j.Pesquisar1->isEnabled());
                    EXPECT_EQ(QApplication::focusWidget(), j.DBGrid1);
                    QTest::keyClick(j.DBGrid1, Qt::Key_Escape);
                }).isNull());
}

} // namespace
