// Label jobs on their own threads, printing to virtual network label printers: copies and box
// numbers, the hooks on the caller's window, a failed print, a stop request and the print lock
// between jobs.
#include "../dialogs/OperadorMensagens.h"
#include "TF_MensagemPadrao.h"
#include "TrabalhoEtiquetaTeste.h"
#include "DatabaseRegistry.h"
#include "TQuery.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Counts the times a widget is shown.
class ContaExibicoes : public QObject {
public:
    // Qt passes events only to filters living in the widget's own thread, so create this where the
    // widget was created. Shows before this point are not counted.
    explicit ContaExibicoes(QWidget& widget) { widget.installEventFilter(this); }
    int total = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The comparison adds 1 or 0, and returning false lets the event go on to the widget,
        // which is shown as usual.
        total += evento->type() == QEvent::Show;
        return false;
    }
};

class TGeraEtiquetaTesteiraTest : public TrabalhoEtiquetaTeste {};

TEST_F(TGeraEtiquetaTesteiraTest, copiasNumeradasComOsGanchosDaJanela)
{
    QStatusBar barra;
    barra.addWidget(new QLabel(QStringLiteral("painel")));
    QStringList textos;
    // Connected before the job starts, so that the text set ahead of the first label is caught as
    // well: three copies give four messages, one at the start and one per label.
    QObject::connect(&barra, &QStatusBar::messageChanged, [&](const QString& texto) { textos << texto; });
    QProgressBar progresso;
    QWidget painel;
    ContaExibicoes exibicoes(painel);

    etiqueta.qtdEtiquetas = 3;
    etiqueta.numeroCaixa = QStringLiteral("000123");
    etiqueta.BarraStatus = &barra;
    etiqueta.BarraProgressao = &progresso;
    etiqueta.pnlConfirmaPesagem = &painel;
    // CriarEtq returns while the job is still running. The results may be read only after
    // aguardar, which also runs the window's events that the hooks depend on.
    const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    ASSERT_TRUE(aguardar(*conclusao));

    const QStringList caixas = zebra.caixas();
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_EQ(caixas[0], QStringLiteral("000123")) << "the first copy keeps the caller's number";
    // The first value drawn is 1, written in eight digits as 00000001, and factory code 7 follows
    // as 007. The first copy draws nothing, so the third copy gets 2.
    EXPECT_EQ(caixas[1], QStringLiteral("00000001007")) << "further copies draw new numbers, with the factory code";
    EXPECT_EQ(caixas[2], QStringLiteral("00000002007"));
    EXPECT_TRUE(conclusao->etiquetaImpressa);
    EXPECT_EQ(textos, (QStringList{"Etiquetas : 1 de 3", "Etiquetas Impressas: 1 de 3", "Etiquetas Impressas: 2 de 3",
                                   "Etiquetas Impressas: 3 de 3"}));
    EXPECT_TRUE(barra.findChildren<QLabel*>().isEmpty() || !barra.findChildren<QLabel*>().first()->isVisible())
        << "the status bar's panels removed";
    EXPECT_EQ(progresso.maximum(), 3);
    EXPECT_EQ(progresso.value(), 3);
    EXPECT_EQ(exibicoes.total, 3) << "the confirmation shown after each good label";
    EXPECT_FALSE(painel.isVisible());
}

TEST_F(TGeraEtiquetaTesteiraTest, isentoEZeroCopias)
{
    struct Caso {
        const char* descricao;
        qint32 copias;
        QString numero;
        bool numerada;
        QStringList esperadas;
    };
    // The order of the rows matters, since they share one sequence. The first two draw nothing,
    // the third draws 1, and the further copy in the fourth draws 2, giving 00000002007.
    const Caso casos[] = {
        {"ISENTO in any letter case is printed unchanged on every copy", 2, "Isento", false, {"Isento", "Isento"}},
        {"no copies asked is one label", 0, "000777", false, {"000777"}},
        {"no number: the job numbers the box", 1, "", false, {"00000001007"}},
        {"a box numbered empty by its caller keeps it; a further copy is numbered", 2, "", true, {"", "00000002007"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // A printer for each case keeps caixas() to that case's labels. Its folder is named after
        // the first 20 characters of the description, so a new case must differ from the others
        // within them.
        Impressora impressora(pastas.filePath(QString::fromLatin1(caso.descricao).left(20)));
        etiqueta.portaImpressora = impressora.porta();
        etiqueta.qtdEtiquetas = caso.copias;
        etiqueta.numeroCaixa = caso.numero;
        etiqueta.caixaNumerada = caso.numerada;
        QStatusBar barra;
        QString inicial;
        // Keeps only the first message, as later ones would overwrite the opening count. With 0
        // copies that text reads "Etiquetas : 1 de 0", although one label is printed.
        QObject::connect(&barra, &QStatusBar::messageChanged, [&](const QString& texto) {
            if (inicial.isEmpty())
                inicial = texto;
        });
        etiqueta.BarraStatus = &barra;
        const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
        ASSERT_TRUE(aguardar(*conclusao));
        EXPECT_EQ(impressora.caixas(), caso.esperadas);
        EXPECT_EQ(inicial, QStringLiteral("Etiquetas : 1 de %1").arg(caso.copias)) << "the count as asked";
    }
}

TEST_F(TGeraEtiquetaTesteiraTest, impressaoQueFalhaAvisaENaoConfirma)
{
    // The job uses the address stored by SetUp, while the expected message asks for the port after
    // the stop, so the two must still agree.
    zebra.virtual_.stop();
    QWidget painel;
    ContaExibicoes exibicoes(painel);
    etiqueta.pnlConfirmaPesagem = &painel;
    etiqueta.qtdEtiquetas = 2;
    etiqueta.numeroCaixa = QStringLiteral("000123");
    OperadorMensagens operador;
    const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    ASSERT_TRUE(aguardar(*conclusao));
    EXPECT_FALSE(conclusao->etiquetaImpressa);
    EXPECT_EQ(operador.mensagens, QStringList(2, QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(zebra.porta())))
        << "each copy is attempted and reported";
    EXPECT_EQ(exibicoes.total, 0) << "no confirmation for a label that did not come out";
}

// Five copies are asked for and the stop comes once the second label is out, so copies 3 to 5 must
// not appear.
TEST_F(TGeraEtiquetaTesteiraTest, pedidoDeParadaTerminaACopiaEmCurso)
{
    etiqueta.qtdEtiquetas = 5;
    etiqueta.numeroCaixa = QStringLiteral("000123");
    const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    const QDeadlineTimer prazo(30000);
    // Waits in slices of 10 ms so that window events keep running in between. After 30 seconds the
    // stop is requested anyway, and the count below then tells what was printed.
    while (!zebra.virtual_.waitForJobs(2, 10ms) && !prazo.hasExpired())
        QCoreApplication::processEvents();
    conclusao->pararSolicitado = true;
    ASSERT_TRUE(aguardar(*conclusao));
    EXPECT_EQ(zebra.caixas().size(), 2) << "the copy under way completes, the rest are not produced";
}

// Two jobs share a port and must not mix their labels, while a spooler job started last must not
// queue behind them. The spooler job has its own printer, so its label stays out of the sequence
// examined.
TEST_F(TGeraEtiquetaTesteiraTest, trabalhosNaPortaUmDepoisDoOutroEOSpoolerNaoEspera)
{
    Impressora outra(pastas.filePath(QStringLiteral("outra")));
    etiqueta.qtdEtiquetas = 3;
    etiqueta.numeroCaixa = QStringLiteral("A");
    const auto primeiro = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    // Changing the same etiqueta at once relies on the first job having taken its values by the
    // time CriarEtq returns.
    etiqueta.numeroCaixa = QStringLiteral("B");
    const auto segundo = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    TEtiqueta spooler = etiqueta;
    spooler.usaSpoolImpressora = true;
    spooler.qtdEtiquetas = 1;
    spooler.numeroCaixa = QStringLiteral("S");
    spooler.portaImpressora = outra.porta();
    const auto doSpooler = TGeraEtiquetaTesteira::CriarEtq(spooler, false);

    ASSERT_TRUE(aguardar(*doSpooler));
    // Had the spooler job queued behind the others, their 3 + 3 labels would all be out by now.
    EXPECT_LT(zebra.caixas().size(), 6) << "the spooler job did not wait for the port jobs";
    ASSERT_TRUE(aguardar(*primeiro));
    ASSERT_TRUE(aguardar(*segundo));
    const QStringList caixas = zebra.caixas();
    ASSERT_EQ(caixas.size(), 6);
    const QStringList primeiraMetade = caixas.mid(0, 3);
    // Either thread may get the lock first, so the first label names the owner, A or B.
    const QString dono = primeiraMetade.first();
    EXPECT_TRUE(dono == u"A" || dono == u"B");
    // Only a job's first copy carries its letter; the others have drawn numbers that do not tell
    // the job. That is enough, because a job's first copy comes before its others: any label of
    // the second job among these three would bring its letter with it.
    for (int i = 1; i < 3; ++i)
        EXPECT_NE(caixas[i], dono == u"A" ? QStringLiteral("B") : QStringLiteral("A"))
            << "no label of the other job among the first job's: " << caixas.join(u',').toStdString();
    EXPECT_EQ(outra.caixas(), QStringList{QStringLiteral("S")});
}

TEST_F(TGeraEtiquetaTesteiraTest, numeracaoQueFalhaDeixaACaixaSemNumeroEACopiaSegue)
{
    // The first copy has its own number and needs no sequence. The second fails to draw one and
    // must still be printed, with nothing between the bars.
    sessaoHost->execute("DROP SEQUENCE ORBIS_PCP.SQ_NUMERO_CAIXA");
    etiqueta.qtdEtiquetas = 2;
    etiqueta.numeroCaixa = QStringLiteral("000123");
    const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    ASSERT_TRUE(aguardar(*conclusao));
    EXPECT_EQ(zebra.caixas(), (QStringList{"000123", ""}));
    EXPECT_TRUE(conclusao->etiquetaImpressa);
}

TEST_F(TGeraEtiquetaTesteiraTest, listasDoChamadorReabertasDepoisDeCadaEtiqueta)
{
    sessaoHost->execute("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 'A', 'a')");
    sessaoHost->execute("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 'B', 'b')");
    TQuery resumo(kDataBase);
    resumo.SQL() << QStringLiteral("SELECT COUNT(*) N FROM ORBIS_VEN.PRODUTO");
    resumo.Open();
    TQuery saldo(kDataBase);
    saldo.SQL() << QStringLiteral("SELECT CODIGO_PRODUTO FROM ORBIS_VEN.PRODUTO ORDER BY CODIGO_PRODUTO");
    saldo.Open();
    // Leaves the list on B, the second row of A, B. Once product 0 is added B is third, so going
    // back by position would land on A; the place has to be found by product.
    saldo.Next();
    TQuery pallet(kDataBase);
    // Names a table that does not exist, so opening this list fails. The failure must give a
    // message and leave the other two lists and the printed label as they are.
    pallet.SQL() << QStringLiteral("SELECT * FROM ORBIS_PCP.PALLET_QUE_NAO_EXISTE");
    etiqueta.Q_Resumo = &resumo;
    etiqueta.Q_SaldoProducao = &saldo;
    etiqueta.Q_BuscaPallet = &pallet;
    // Added after both lists were opened, so the count of 3 can be seen only if the query ran
    // again.
    sessaoHost->execute("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, '0', 'c')");

    OperadorMensagens operador;
    const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
    ASSERT_TRUE(aguardar(*conclusao));
    EXPECT_EQ(resumo.FieldByName(QStringLiteral("N")).AsInteger(), 3) << "reopened after the label";
    EXPECT_EQ(saldo.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(), QStringLiteral("B"))
        << "back on the product the operator was on, though a row came before it";
    EXPECT_EQ(operador.mensagens, QStringList{QStringLiteral("Problemas com a impressão da Etiqueta Pallet!")});
    EXPECT_TRUE(conclusao->etiquetaImpressa) << "a pallet list that cannot be reopened does not undo the label";
}

TEST_F(TGeraEtiquetaTesteiraTest, segundaViaMarcadaEDesfeitaQuandoNaoSai)
{
    sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (500, '000123')");
    etiqueta.seta2ViaImpressa = true;
    etiqueta.idLoteEntrada = TVariant(500.0);
    etiqueta.idMotivoSegundaVia = TVariant(4.0);
    etiqueta.nomeTerminal = QStringLiteral("ESTACAO01");
    etiqueta.numeroCaixa = QStringLiteral("000123");
    struct Caso {
        const char* descricao;
        bool impressoraLigada;
        std::string marca;
    };
    // The printed case goes first because the stopped printer is not started again. It leaves the
    // mark at 1, so the 0 after the second case shows that the mark was really taken back.
    for (const Caso& caso : {Caso{"printed: the box is marked", true, "1"}, Caso{"not printed: the mark is undone", false, "0"}}) {
        SCOPED_TRACE(caso.descricao);
        if (!caso.impressoraLigada)
            zebra.virtual_.stop();
        OperadorMensagens operador;
        // The returned pointer is a temporary, but it lives until the whole expression ends, so
        // the object stays valid during the wait.
        ASSERT_TRUE(aguardar(*TGeraEtiquetaTesteira::CriarEtq(etiqueta, false)));
        EXPECT_EQ(sessaoHost->queryValue("SELECT SEGUNDA_VIA FROM ORBIS_PCP.LOTE_ENTRADA").asText(), caso.marca);
    }
    // The two attempts leave two records, the unprinted one included: undoing the mark on the box
    // does not remove its record.
    EXPECT_EQ(sessaoHost->queryValue("SELECT COUNT(*) || '/' || MAX(ID_MOTIVO_SEGUNDA_VIA) || '/' || MAX(ESTACAO) "
                                     "FROM ORBIS_PCP.SEGUNDA_VIA WHERE ID_LOTE_ENTRADA = 500")
                  .asText(),
              "2/4/ESTACAO01")
        << "each second copy is recorded with its reason";
}

TEST_F(TGeraEtiquetaTesteiraTest, etiquetaInternaImprimeUmaVezComAContagem)
{
    // The result is named CAIXA because the template prints that column between the bars, where
    // caixas() reads it. Count 4 and bar code 789 make 4x789.
    sessaoHost->execute("UPDATE ORBIS_VEN.LAYOUT_EXP SET SQL = 'SELECT :QUANTIDADE_ETIQUETAS || ''x'' || :CODIGO_BARRA CAIXA "
                        "FROM DUAL' WHERE ID_LAYOUT_EXP = 10");
    etiqueta.qtdEtiquetas = 4;
    etiqueta.numeroCaixa = QStringLiteral("ISENTO");
    etiqueta.codigoBarrasEtiquetaInterna = QStringLiteral("789");
    // The second argument, true, selects the internal label: qtdEtiquetas becomes a value on the
    // label instead of the number of copies.
    ASSERT_TRUE(aguardar(*TGeraEtiquetaTesteira::CriarEtq(etiqueta, true)));
    EXPECT_EQ(zebra.caixas(), QStringList{QStringLiteral("4x789")}) << "one print, the label carrying the count";
}

} // namespace
