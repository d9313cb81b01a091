// The accounting inconsistency window: its grid over ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO with
// the row count in the footer, the company and period it prints, the report as printed to a PDF,
// Enter in its grid, and "Imprime" reaching the default printer through a print queue.
#include "../database/BancoOrbisTeste.h"
#include "../peripherals/AplicacaoTeste.h"
#include "CupsPrivado.h"
#include "FerramentasPdf.h"
#include "ImpressoraPdf.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TModeloConsulta.h"
#include "TRodapeGrade.h"
#include "TratadorExcecoes.h"
#include "VirtualLabelPrinter.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace {

using oracle::Value;

// Builds the accounting inconsistency window on a test database and compares what it shows and
// prints with rows inserted beforehand. Rows go in through the fixture's helpers before the window
// is created, because the query, the company name and the period are all read during construction.
// The statement log is emptied just before that, so what it holds afterwards came from the window.
// Tests then read the grid's model, the footer or the text of a PDF. A derived fixture adds a
// virtual printer and a private print server for the path that starts at the toolbar button.
class TF_ProcessarContabilizacaoInconsistenciaTest : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        BancoOrbisTeste::SetUp();
        // The name is stored in mixed case while the report test expects it in capitals, so the
        // window must convert it. The helper below files its rows under this same company 1.
        sessaoHost->execute("INSERT INTO ORBIS_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorifico Modelo Ltda')");
    }

    // The document is built from the key whatever the kind is: key 10 gives "NF 10" even for a
    // "CTE" row. Dates travel as DD/MM/YYYY text and are converted by the statement itself, so the
    // session's date format plays no part.
    void inserir(int chave, const std::string& data, const std::string& especie, const QString& descricao)
    {
        sessaoHost->execute("INSERT INTO ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                            "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE(:data, 'DD/MM/YYYY'), :chave, :especie, "
                            "'NF ' || :chave, :descricao)",
                            {{"data", Value::text(data)},
                             {"chave", Value::integer(chave)},
                             {"especie", Value::text(especie)},
                             {"descricao", Value::text(descricao.toStdString())}});
    }

    // The server's clock at noon of that day, far from midnight between the two reads.
    void relogioServidor(const QDate& dia)
    {
        // The offset is the target minus the present, in days, turned into seconds: from noon on 6
        // March back to noon on 5 March is -1 day, or -86400. It is measured from the clock of the
        // moment, so time keeps running from noon after the call.
        const TDateTime alvo = encodeDateTime(dia, QTime(12, 0));
        sessaoHost->state().setClockOffsetSeconds(std::round((alvo - currentDateTime()) * 86400.0));
    }

    // Reads through the display role, so a test compares the formatted text the grid paints, not
    // the value from the database.
    static QString celula(const TF_ProcessarContabilizacaoInconsistencia& janela, int linha, int coluna)
    {
        return janela.DS_Inconsistencia->data(janela.DS_Inconsistencia->index(linha, coluna), Qt::DisplayRole).toString();
    }

    // Each word takes five characters ("p001 "), so the loop stops after 60 words at 300 and "FIM"
    // brings the text to 303. A cut at 250 falls right after "p050 ", and the numbered words show
    // where any loss begins. "FIM" can only appear when the text is whole.
    static QString longa()
    {
        QString texto;
        for (int i = 1; texto.size() < 300; ++i)
            texto += QStringLiteral("p%1 ").arg(i, 3, 10, QLatin1Char('0'));
        return texto + QStringLiteral("FIM");
    }
};

TEST_F(TF_ProcessarContabilizacaoInconsistenciaTest, janelaComGradeOrdenadaEDescricaoCortada)
{
    // Inserted in the reverse of the expected order, so insertion order cannot pass for sorting.
    // The kinds also tell the two sort keys apart: by kind alone the order would be 10, 30, 20
    // (CTE, NF, RPA), while date first gives 10, 20, 30.
    inserir(30, "06/03/2024", "NF", QStringLiteral("Depois"));
    inserir(20, "05/03/2024", "RPA", QStringLiteral("Mesma data, espécie depois"));
    inserir(10, "05/03/2024", "CTE", longa());
    comandos.limpar();

    TF_ProcessarContabilizacaoInconsistencia janela;

    const QString consulta = QStringLiteral("select i.*,\n"
                                            "       substr(i.descricao_erro, 1, 250) descricao\n"
                                            "  from orbis_fis.inconsistencia_contabilizacao i\n"
                                            "order by i.data,\n"
                                            "         i.especie");
    EXPECT_EQ(std::ranges::count(comandos.textos(), consulta), 1) << "opened once, when the window is created";
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(janela.size(), QSize(885, 560));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(janela.B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(janela.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    const QList<QAction*> ferramentas = janela.ToolBar1->actions();
    ASSERT_EQ(ferramentas.size(), 3);
    EXPECT_EQ(janela.ToolBar1->widgetForAction(ferramentas[0]), janela.B_Sair);
    EXPECT_TRUE(ferramentas[1]->isSeparator());
    EXPECT_EQ(janela.ToolBar1->widgetForAction(ferramentas[2]), janela.B_Imprime);

    EXPECT_EQ(janela.cxGrid1->objectName(), QStringLiteral("cxGrid1"));
    EXPECT_EQ(janela.cxGrid1->model(), janela.DS_Inconsistencia);
    const QStringList titulosEsperados{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                       QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição")};
    QStringList titulos;
    const QHeaderView* cabecalho = janela.cxGrid1->horizontalHeader();
    for (int c = 0; c < janela.DS_Inconsistencia->columnCount(); ++c) {
        titulos << janela.DS_Inconsistencia->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column without an alignment of its own returns an invalid value, and the header then
        // falls back on its default. The check follows the same rule to get the alignment really
        // used.
        const QVariant proprio = janela.DS_Inconsistencia->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        const Qt::Alignment alinhamento = proprio.isValid() ? proprio.value<Qt::Alignment>() : cabecalho->defaultAlignment();
        EXPECT_TRUE(alinhamento.testFlag(Qt::AlignHCenter)) << "title " << c << " not centred";
    }
    EXPECT_EQ(titulos, titulosEsperados);
    // Only the first five columns have a fixed width; the sixth stretches over what is left, so
    // its width depends on the window.
    const int larguras[] = {76, 74, 69, 126, 146};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(janela.cxGrid1->columnWidth(c), larguras[c]) << "column " << c;
    EXPECT_TRUE(cabecalho->stretchLastSection());

    // By date, then kind.
    ASSERT_EQ(janela.DS_Inconsistencia->rowCount(), 3);
    EXPECT_EQ(celula(janela, 0, 2), QStringLiteral("10"));
    EXPECT_EQ(celula(janela, 1, 2), QStringLiteral("20"));
    EXPECT_EQ(celula(janela, 2, 2), QStringLiteral("30"));
    EXPECT_EQ(celula(janela, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(celula(janela, 0, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(celula(janela, 0, 3), QStringLiteral("CTE"));
    EXPECT_EQ(celula(janela, 0, 4), QStringLiteral("NF 10"));
    EXPECT_EQ(celula(janela, 0, 5), longa().left(250)) << "the grid shows the first 250 characters";
    EXPECT_EQ(janela.cxGrid1Rodape->Texto(), QStringLiteral("Total:3"));
}

// The count of every row, with the thousands separator of the process (".", as on the plant's
// workstations), however few of them the grid has read; shown under "Empresa".
TEST_F(TF_ProcessarContabilizacaoInconsistenciaTest, rodapeContaTodasAsLinhasSobEmpresa)
{
    struct Caso {
        int linhas;
        QString total;
    };
    // The empty table shows that a total is still written without rows, and 1234 is large enough
    // to need the thousands separator.
    const Caso casos[] = {{0, QStringLiteral("Total:0")}, {1234, QStringLiteral("Total:1.234")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linhas);
        sessaoHost->execute("DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO");
        // One transaction around the whole batch spares a commit for each of the 1234 rows.
        sessaoHost->transaction([&] {
            for (int chave = 1; chave <= caso.linhas; ++chave)
                inserir(chave, "05/03/2024", "NF", QStringLiteral("Conta %1").arg(chave));
        });
        TF_ProcessarContabilizacaoInconsistencia janela;
        janela.show();
        // Positions are compared below, and the layout has settled them only once the window is on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

        EXPECT_EQ(janela.cxGrid1Rodape->Texto(), caso.total);
        EXPECT_LE(janela.DS_Inconsistencia->rowCount(), std::max(caso.linhas, TModeloConsulta::kLote));
        const QLabel* texto = janela.cxGrid1Rodape->findChild<QLabel*>();
        ASSERT_TRUE(texto);
        // The label and the grid's viewport have different parents, so both points are mapped to
        // the window before their x is compared. The expected width of 76 is that of the first
        // column.
        const QPoint inicioColuna = janela.cxGrid1->viewport()->mapTo(
            &janela, QPoint(janela.cxGrid1->columnViewportPosition(0), 0));
        EXPECT_EQ(texto->mapTo(&janela, QPoint(0, 0)).x(), inicioColuna.x());
        EXPECT_EQ(texto->width(), 76);
        EXPECT_GE(texto->mapTo(&janela, QPoint(0, 0)).y(), janela.cxGrid1->geometry().bottom()) << "under the grid";
    }
}

// The grid is no plain data grid: Enter leaves it for the next control, as Tab would.
TEST_F(TF_ProcessarContabilizacaoInconsistenciaTest, enterNaGradeVaiAoProximoControle)
{
    inserir(1, "05/03/2024", "NF", QStringLiteral("Uma"));
    TF_ProcessarContabilizacaoInconsistencia janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The application reports a focus widget only while one of its windows is active, so the
    // window is activated before the focus is set.
    janela.activateWindow();
    janela.cxGrid1->setFocus();
    // Starting in column 1 leaves a column on either side, so a move across the columns in either
    // direction would show in the final check.
    janela.cxGrid1->setCurrentIndex(janela.DS_Inconsistencia->index(0, 1));
    // The focus chain is a ring that also holds widgets Tab would skip, such as hidden, disabled
    // or non-Tab ones. The loop passes over those, and coming back to the grid means there is no
    // candidate.
    QWidget* proximo = janela.cxGrid1->nextInFocusChain();
    while (proximo != janela.cxGrid1
           && !(proximo->focusPolicy() & Qt::TabFocus && proximo->isVisible() && proximo->isEnabled()))
        proximo = proximo->nextInFocusChain();
    ASSERT_NE(proximo, janela.cxGrid1) << "no other control to go to";

    QTest::keyClick(janela.cxGrid1, Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget(), proximo);
    EXPECT_EQ(janela.cxGrid1->currentIndex().column(), 1) << "Enter is not taken as a move across the columns";
}

// The report as the window prints it: the company of the session ("<Todas>" without one), the
// server's date twice as the period, and a description longer than the grid shows, whole.
TEST_F(TF_ProcessarContabilizacaoInconsistenciaTest, relatorioComEmpresaPeriodoEDescricaoInteira)
{
    inserir(10, "05/03/2024", "CTE", longa());
    relogioServidor(QDate(2024, 3, 5));
    struct Caso {
        double empresa;
        QString nome;
    };
    const Caso casos[] = {{0, QStringLiteral("<Todas>")}, {1, QStringLiteral("FRIGORIFICO MODELO LTDA")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        // Set before the window is created, since the name is checked straight after construction.
        // Company 0 stands for no company and gives "<Todas>".
        modulo->SetEmpresa(caso.empresa);
        comandos.limpar();
        TF_ProcessarContabilizacaoInconsistencia janela;

        EXPECT_EQ(janela.sEmpresaContabil, caso.nome);
        EXPECT_EQ(janela.sPeriodoContabil, QStringLiteral("05/03/2024 a 05/03/2024"));
        // The log was emptied for this case, so the two reads counted belong to this window alone,
        // one for each end of the period.
        int leiturasRelogio = 0;
        for (const QString& sql : comandos.textos())
            leiturasRelogio += sql == QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL");
        EXPECT_EQ(leiturasRelogio, 2);

        const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
        janela.Imprimir(*ImpressoraPdf(pdf));

        // The long description wraps in the PDF, so line breaks are collapsed into single spaces
        // on both sides before comparing.
        const QString texto = FerramentasPdf::TextoPagina(pdf, 1).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Empresa: ") + caso.nome)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Período: 05/03/2024 a 05/03/2024"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(longa().simplified())) << "the description is printed whole";
        // The grid still holds the 250-character cut while the PDF has all 303, so the report does
        // not take its text from the grid's column.
        EXPECT_EQ(celula(janela, 0, 5).size(), 250);
    }
}

// "Imprime" prints straight to the default queue of a CUPS server of the test's own, which passes
// the job to a printer on the loopback: the report arrives there as a PDF.
class ImpressaoPadraoTest : public TF_ProcessarContabilizacaoInconsistenciaTest {
protected:
    void SetUp() override
    {
        TF_ProcessarContabilizacaoInconsistenciaTest::SetUp();
        // The printer starts first because the queue needs its port.
        impressora.start();
        try {
            // A failure here is fatal for the set-up, so the test body does not run without a
            // queue.
            cups = std::make_unique<CupsPrivado>();
            cups->adicionarFila(QStringLiteral("Relatorios"), impressora.port());
            cups->definirPadrao(QStringLiteral("Relatorios"));
        } catch (const std::exception& erro) {
            FAIL() << "the private CUPS server did not start: " << erro.what();
        }
        // Exceptions reaching the application's handler are collected as messages, so the test can
        // report them.
        anterior = DefinirTratadorExcecoes([this](QObject*, const std::exception& e) { erros << MensagemExcecao(e); });
    }

    void TearDown() override
    {
        // The handler captures this fixture, so the previous one is put back before the fixture is
        // destroyed.
        DefinirTratadorExcecoes(anterior);
        cups.reset();
        TF_ProcessarContabilizacaoInconsistenciaTest::TearDown();
    }

    // Declared before the printer, which takes its path on construction; members are destroyed in
    // reverse, so the directory outlives the printer.
    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora{trabalhos.path().toStdString()};
    std::unique_ptr<CupsPrivado> cups;
    TTratadorExcecoes anterior;
    QStringList erros;
};

TEST_F(ImpressaoPadraoTest, imprimeChegaAImpressoraPadraoComoPdf)
{
    inserir(10, "05/03/2024", "CTE", QStringLiteral("Conta contábil sem centro de custo"));
    TF_ProcessarContabilizacaoInconsistencia janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    QTest::mouseClick(janela.B_Imprime, Qt::LeftButton);

    // Checked before the wait, so a printing error shows its own message instead of a 30-second
    // timeout.
    ASSERT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    using namespace std::chrono_literals;
    // The job passes through the queue after the click has returned, so its arrival has to be
    // waited for.
    ASSERT_TRUE(impressora.waitForJobs(1, 30s)) << "no job reached the printer";
    QFile trabalho(QString::fromStdString(impressora.jobs().at(0).file.string()));
    ASSERT_TRUE(trabalho.open(QIODevice::ReadOnly));
    const QByteArray bytes = trabalho.readAll();
    ASSERT_TRUE(bytes.startsWith("%PDF")) << bytes.left(40).toStdString();
    const QString pdf = pasta.filePath(QStringLiteral("recebido.pdf"));
    QFile copia(pdf);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(bytes);
    // Closing flushes the copy to disk before the text extraction opens it by its path.
    copia.close();
    const QString texto = FerramentasPdf::TextoPagina(pdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Conta contábil sem centro de custo")));
}

} // namespace
