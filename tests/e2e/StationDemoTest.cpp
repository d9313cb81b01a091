// The demo run as the run command starts it without a display: a new demo database, the scale
// and reader simulated on pseudo-terminals, the host started on the serial line, the first boxes
// of the plan fed (a good box, a used pre-label, an unknown id), a summary, and the host ended
// by SIGTERM after its screenshot. The boxes' audit rows are read back from the database file,
// which holds them alone once the demo has ended. The demo also runs each conveyor line whole,
// with its controller simulated.
#include "AplicacaoProcessos.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A box's audit row, found by the code the reader sent.
struct ExpectedRow {
    const char* box;
    std::string code;
    QString messageStart;
    // Whether the row names a production entry (an accepted box).
    bool entry;
    // The entry's net weight: the box's weight on the scale less its 0.5 kg tare.
    double netKg = 0;
};

class StationDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    struct Execucao {
        bool terminou = false;
        int codigo = -1;
        QString saida;
        std::string relato;
    };

    Execucao executarDemo(const QStringList& argumentos)
    {
        QProcess demo;
        demo.start(QStringLiteral(PA_DEMO_PROGRAM), argumentos);
        Execucao execucao;
        execucao.terminou = demo.waitForFinished(240000);
        if (!execucao.terminou) {
            demo.kill();
            demo.waitForFinished();
        }
        execucao.codigo = demo.exitStatus() == QProcess::NormalExit ? demo.exitCode() : -1;
        execucao.saida = QString::fromUtf8(demo.readAllStandardOutput());
        execucao.relato = execucao.saida.toStdString() + QString::fromUtf8(demo.readAllStandardError()).toStdString();
        return execucao;
    }

    // The newest audit row of the demo plant as loaded: the run's rows come after it.
    std::int64_t ultimaLinhaDaPlantaDemo()
    {
        auto referencia = orbis::openOrbisDatabase(arquivo("referencia.db").toStdString(), "ORBIS", true);
        return referencia->queryValue("SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA").asInteger();
    }

    QTemporaryDir pasta;
};

TEST_F(StationDemoTest, execucaoSemTelaAlimentaAsCaixasResumeEGravaAsLinhas)
{
    // A database of an earlier run is replaced, not reused.
    {
        QFile antigo(arquivo("station.db"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("not a database");
    }
    const Execucao demo = executarDemo({QStringLiteral("--headless"), QStringLiteral("--boxes"), QStringLiteral("4"),
                                        QStringLiteral("--second-station"), QStringLiteral("2"),
                                        QStringLiteral("--database"), arquivo("station.db"),
                                        QStringLiteral("--screenshot"), arquivo("station.png")});
    const QString& saida = demo.saida;
    const std::string& relato = demo.relato;
    ASSERT_TRUE(demo.terminou) << relato;
    EXPECT_EQ(demo.codigo, 0) << relato;
    for (const char* linha : {"boxes sent: 4", "accepted (Gerado Lote Entrada): 2", "ERROR_0004: 1", "ERROR_0005: 1",
                              "without a row (sem registro): 0"}) {
        SCOPED_TRACE(linha);
        EXPECT_TRUE(saida.contains(QStringLiteral("\n  %1\n").arg(QLatin1String(linha)))) << relato;
    }
    EXPECT_GT(QFileInfo(arquivo("station.png")).size(), 0) << relato;
    // The window's counters of the current shift count the run's boxes (the demo plant's own rows
    // may fall in the same shift).
    static const QRegularExpression kContadores(QStringLiteral(
        "shift counters \\(under the window's grid\\): [^:\n]+: aceitas [1-9][0-9]* · (.* · )?ERROR_0004 [1-9][0-9]* · "
        "(.* · )?ERROR_0005 [1-9][0-9]* · (.* · )?etiquetas [1-9]"));
    EXPECT_TRUE(kContadores.match(saida).hasMatch()) << relato;
    // The two rejected boxes' error labels came through the demo's print queue.
    EXPECT_TRUE(saida.contains(QStringLiteral("labels printed: 2, error labels: 2,"))) << relato;
    // Then two boxes read at a second station and at the first at the same moment: each is
    // recorded by one of them and refused by the other, with a label and an error label.
    for (const char* caixa : {"10201, 10.5", "10202, 11.0"}) {
        SCOPED_TRACE(caixa);
        const QRegularExpression umaVez(
            QStringLiteral("station-demo: pre-label %1 kg, read at both stations at the same moment: recorded once, by "
                           "ESTACAO0[12]; refused by the other: ERROR_0005: ")
                .arg(QLatin1String(caixa)));
        EXPECT_TRUE(umaVez.match(saida).hasMatch()) << relato;
    }
    EXPECT_EQ(QDir(arquivo("labels")).entryList(QDir::Files).size(), 8) << relato;
    // The hosts keep the offscreen platform's notes on size hints to themselves.
    EXPECT_FALSE(saida.contains(QStringLiteral("propagateSizeHints"))) << relato;
    // The fourth box comes after the scale's adapter was unplugged and plugged in again: the
    // station opened it again by itself and weighed the box on it.
    EXPECT_TRUE(saida.contains(QStringLiteral("the scale's adapter was unplugged and plugged in again: COM3=/dev/pts/")))
        << relato;
    EXPECT_TRUE(saida.contains(QStringLiteral("error-table.pdf, 2 pages"))) << relato;
    EXPECT_GT(QFileInfo(arquivo("error-table.pdf")).size(), 0) << relato;
    // The module's lookup window and the accounting inconsistency window, shown off after the run.
    EXPECT_TRUE(saida.contains(QStringLiteral("the lookup returned: 100006, 100007;"))) << relato;
    EXPECT_TRUE(saida.contains(QStringLiteral("searched for as text: 0 products match"))) << relato;
    EXPECT_TRUE(saida.contains(QStringLiteral("window showed 3 rows (\"Total:3\")"))) << relato;
    EXPECT_TRUE(saida.contains(QStringLiteral("inconsistencies left once it closed: 0"))) << relato;
    for (const char* salvo : {"lookup.png", "accounting.png", "accounting-inconsistencies.pdf"})
        EXPECT_GT(QFileInfo(arquivo(salvo)).size(), 0) << salvo << "\n" << relato;

    // Every connection closed, the last one folded the write-ahead log into the file.
    for (const char* aoLado : {"station.db-wal", "station.db-shm"})
        EXPECT_FALSE(QFileInfo::exists(arquivo(aoLado))) << aoLado;
    const std::int64_t anteriores = ultimaLinhaDaPlantaDemo();
    auto banco = orbis::openOrbisDatabase(arquivo("station.db").toStdString(), "ORBIS", false);
    const ExpectedRow linhas[] = {
        {"good box 10101", "0001000010000010101R10050", QStringLiteral("Gerado Lote Entrada"), true, 12.0},
        {"good box 10102, weighed on the scale plugged in again", "0001000010000010102R10050",
         QStringLiteral("Gerado Lote Entrada"), true, 10.5},
        {"used pre-label 10190", "0001000010000010190R10050", QStringLiteral("ERROR_0005: "), false},
        {"unknown id", "0001000010000099999R10050", QStringLiteral("ERROR_0004: "), false},
    };
    for (const ExpectedRow& esperada : linhas) {
        SCOPED_TRACE(esperada.box);
        oracle::Cursor linha = banco->query(
            "SELECT MENSAGEM_ERRO, ID_LOTE_ENTRADA FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
            "WHERE ID_PRODUCAO_AUTOMATICA > :anteriores AND SUBSTR(STRING_PLC, 1, 25) = :codigo",
            {{"anteriores", oracle::Value::integer(anteriores)}, {"codigo", oracle::Value::text(esperada.code)}});
        ASSERT_TRUE(linha.next()) << relato;
        EXPECT_TRUE(QString::fromStdString(linha.value(0).asText()).startsWith(esperada.messageStart))
            << linha.value(0).asText();
        const oracle::Value entrada = linha.value(1);
        EXPECT_EQ(!entrada.isNull(), esperada.entry);
        if (esperada.entry) {
            EXPECT_EQ(banco->queryValue("SELECT PESO FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :id",
                                        {{"id", entrada}})
                          .asDouble(),
                      esperada.netKg);
        }
        EXPECT_FALSE(linha.next()) << "one row for the box";
    }
}

// Each conveyor line's whole plan: the demo ends with 0 only when every box left its row with the
// outcome planned for it. What the controller heard back and the labels are checked too.
TEST_F(StationDemoTest, cadaEsteiraRecebeTodoOPlanoPeloSeuControlador)
{
    struct Esteira {
        const char* linha;
        QStringList resumo;
        // Lines the demo says about what the line's controller heard back and what a row kept of
        // a long text.
        QStringList retorno;
        // What the demo says of the link it dropped before the third box, which is still recorded.
        QString queda;
        // Labels printed: one for each accepted box.
        int etiquetas = 3;
    };
    const Esteira esteiras[] = {
        {"Desossa 02 - Aplipack",
         {QStringLiteral("boxes sent: 9"), QStringLiteral("accepted (Gerado Lote Entrada): 5"), QStringLiteral("ERROR_0004: 1"),
          QStringLiteral("ERROR_0005: 1"), QStringLiteral("ERROR_0023: 2")},
         {QStringLiteral("its row keeps its first 197 characters, ending in \"…\""),
          QStringLiteral("pre-label 20104, 12.0 kg: Gerado Lote Entrada (entry "),
          QStringLiteral("  sent in one write with the next box\n"),
          QStringLiteral("pre-label 20105, 13.5 kg: Gerado Lote Entrada (entry ")},
         QStringLiteral("the Aplipack controller dropped the station's connection; the station connected again after "), 5},
        {"Desossa 03 - Torfresma",
         {QStringLiteral("boxes sent: 7"), QStringLiteral("accepted (Gerado Lote Entrada): 3"), QStringLiteral("ERROR_0001: 1"),
          QStringLiteral("ERROR_0002: 1"), QStringLiteral("ERROR_0005: 1"), QStringLiteral("ERROR_0011: 1")},
         {QStringLiteral("the controller heard \"200: Transação OK\""),
          QStringLiteral("the controller heard \"400: ERROR_0011: Quantidade de peças abaixo do permitido\""),
          QStringLiteral("its row keeps its first 197 characters, ending in \"…\"\nstation-demo:   the controller heard "
                         "\"400: ERROR_0002: Não leitura de peso na balança\"")},
         QStringLiteral("the Torfresma controller dropped its connection and connected to the station again")},
        {"Desossa 04 - Asuan",
         {QStringLiteral("boxes sent: 5"), QStringLiteral("accepted (Gerado Lote Entrada): 3"), QStringLiteral("ERROR_0005: 1"),
          QStringLiteral("ERROR_0010: 1")},
         {QStringLiteral("the station set its ready tag back to 1 (5 readings taken)")},
         QStringLiteral("the PLC dropped every connection for 1.5 s\nstation-demo:   the station recorded the outage: ERROR_9996")},
    };
    for (const Esteira& esteira : esteiras) {
        SCOPED_TRACE(esteira.linha);
        const Execucao demo = executarDemo({QStringLiteral("--headless"), QStringLiteral("--line"),
                                            QString::fromUtf8(esteira.linha), QStringLiteral("--database"),
                                            arquivo("station.db")});
        ASSERT_TRUE(demo.terminou) << demo.relato;
        EXPECT_EQ(demo.codigo, 0) << demo.relato;
        for (const QString& linha : esteira.resumo)
            EXPECT_TRUE(demo.saida.contains(QStringLiteral("\n  %1\n").arg(linha))) << linha.toStdString() << "\n" << demo.relato;
        for (const QString& linha : esteira.retorno)
            EXPECT_TRUE(demo.saida.contains(linha)) << linha.toStdString() << "\n" << demo.relato;
        EXPECT_TRUE(demo.saida.contains(esteira.queda)) << esteira.queda.toStdString() << "\n" << demo.relato;
        // Conveyor lines print no error labels: one label for each accepted box.
        EXPECT_TRUE(demo.saida.contains(QStringLiteral("labels printed: %1, error labels: 0,").arg(esteira.etiquetas)))
            << demo.relato;
        EXPECT_EQ(QDir(arquivo("labels")).entryList(QDir::Files).size(), esteira.etiquetas) << demo.relato;
    }
}

} // namespace
