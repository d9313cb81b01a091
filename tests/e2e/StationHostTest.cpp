// Whole runs of the built host program on the offscreen platform: it creates the demo database,
// leaves the session rows, loads the built module, which adopts the session (consuming the rows)
// and opens the station window, and closes by its own timer; and it fails with a clear message
// and exit code 1 when the module or the workstation name cannot be used. Unattended, it chooses
// the line asked for, or fails naming the lines there are, and a termination signal closes the
// station cleanly, screenshot included, also while a failed label's message is open and the
// station's restart has come meanwhile. Once the host has ended, the database file alone holds
// what it wrote: no write-ahead log is left beside it.
#include "AplicacaoProcessos.h"
#include "DemoPlantDevices.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Result of one run. The code stays at -1 unless the process exited normally, so a crash or a kill
// cannot be taken for the exit codes 0 and 1 that the tests expect.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

class StationHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    // Gives just the path. The file does not exist until the first run creates it.
    QString banco() const { return pasta.filePath(QStringLiteral("station.db")); }

    // Runs the host with a close timer; a run that does not end in time is killed and fails.
    Execucao executar(QStringList argumentos)
    {
        QProcess host;
        // Setting a process environment replaces the inherited one as a whole, so the system's
        // variables are copied first. With the platform variable alone the host would lose
        // settings such as PATH.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(ambiente);
        // The database goes after the options, as the one positional argument. The list was taken
        // by value, so appending to it leaves the caller's list as it was.
        host.start(QStringLiteral(PA_HOST_PROGRAM), argumentos << banco());
        Execucao execucao;
        // After the kill a second wait lets the process really end, so that its exit status and
        // remaining output can be read. ADD_FAILURE does not return from the function, so the
        // caller still gets what was printed up to then.
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "station-host did not end";
        }
        // An exit code has meaning only after a normal exit. A killed host reports CrashExit and
        // gives -1 here.
        execucao.codigo = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        // Both channels are read once the process is over, each decoded in one piece as UTF-8,
        // since the messages carry accented text such as "Produção".
        execucao.saida = QString::fromUtf8(host.readAllStandardOutput());
        execucao.erros = QString::fromUtf8(host.readAllStandardError());
        return execucao;
    }

    // Reads the host's output until a line containing texto came; false when it ended or the time ran out.
    static bool aguardarSaida(QProcess& host, const QString& texto, QString& saida)
    {
        // One deadline covers the whole wait, so output that keeps coming without the text cannot
        // extend it.
        QDeadlineTimer prazo(60000);
        while (!saida.contains(texto) && !prazo.hasExpired() && host.state() != QProcess::NotRunning) {
            // Each wait is cut to 500 ms at most, or to what is left of the deadline, so the loop
            // soon looks again at the process state and the time.
            host.waitForReadyRead(static_cast<int>(std::min<qint64>(prazo.remainingTime(), 500)));
            // Reading drains the process buffer, so the text is added to the caller's string. The
            // caller needs it later to check how the complete output ends.
            saida += QString::fromUtf8(host.readAllStandardOutput());
        }
        // The text is looked for once more because the last read may have brought it just as the
        // host ended or the time ran out.
        return saida.contains(texto);
    }

    bool registroDeEscritaAoLado() const { return QFileInfo::exists(banco() + QStringLiteral("-wal")); }

    // Looks at the database through a connection of its own, after the host has ended. Rows whose
    // names do not begin with "*BDE*" are not counted.
    double linhasDeSessao()
    {
        auto sessao = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", false);
        return sessao->queryValue("select count(*) from orbis.orbis_session where name like '*BDE*%'").asDouble();
    }

    // The host's end after SIGTERM: false when it did not end in time (it is killed then).
    static bool terminar(QProcess& host, QString& saida)
    {
        host.terminate();
        const bool terminou = host.waitForFinished(60000);
        if (!terminou) {
            host.kill();
            host.waitForFinished();
        }
        saida += QString::fromUtf8(host.readAllStandardOutput());
        return terminou;
    }

    QTemporaryDir pasta;
};

TEST_F(StationHostTest, modalEMaoModalSincronizamAbremAEstacaoEFecham)
{
    struct Caso {
        const char* nome;
        QStringList opcoes;
        QString banco;
    };
    const Caso casos[] = {
        {"modal em banco novo", {}, QStringLiteral("created with the demo plant")},
        {"nao modal no mesmo banco", {QStringLiteral("--modeless")}, QStringLiteral("opened")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Execucao execucao = executar(caso.opcoes + QStringList{QStringLiteral("--workstation"),
                                                                     QStringLiteral("ESTACAO01"),
                                                                     QStringLiteral("--close-after"),
                                                                     QStringLiteral("1")});

        EXPECT_EQ(execucao.codigo, 0) << execucao.erros.toStdString();
        const QString saida = execucao.saida;
        EXPECT_TRUE(saida.contains(caso.banco)) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("11 session parameters written, workstation ESTACAO01")))
            << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("DBSync done"))) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("closing window \"Produção Automática - ")))
            << saida.toStdString();
        EXPECT_TRUE(saida.endsWith(QStringLiteral("station closed\nstation-host: LibExit returned 0\n")))
            << saida.toStdString();
        EXPECT_FALSE(registroDeEscritaAoLado());
        EXPECT_EQ(linhasDeSessao(), 0.0);
    }
}

TEST_F(StationHostTest, capturaDaTelaAntesDeFechar)
{
    const QString imagem = pasta.filePath(QStringLiteral("station.png"));

    // Neither workstation nor line is given, so this run also covers the defaults for both, and a
    // close time that is a fraction of a second.
    const Execucao execucao = executar({QStringLiteral("--headless"), QStringLiteral("--close-after"),
                                        QStringLiteral("0.5"), QStringLiteral("--screenshot"), imagem});

    EXPECT_EQ(execucao.codigo, 0) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.saida.contains(QStringLiteral("screenshot saved to ") + imagem));
    // QFileInfo gives size 0 for a missing file, so this one check covers both a missing and an
    // empty image.
    EXPECT_GT(QFileInfo(imagem).size(), 0);
}

TEST_F(StationHostTest, sinalDeTerminoFechaAEstacaoComCapturaESaiLimpo)
{
    const QString imagem = pasta.filePath(QStringLiteral("station.png"));
    QProcess host;
    host.start(QStringLiteral(PA_HOST_PROGRAM),
               {QStringLiteral("--headless"), QStringLiteral("--workstation"), QStringLiteral("ESTACAO01"),
                QStringLiteral("--line"), QStringLiteral("Desossa 01 - Balança Serial"), QStringLiteral("--screenshot"),
                imagem, banco()});
    QString saida;
    ASSERT_TRUE(aguardarSaida(host, QStringLiteral("line \"Desossa 01 - Balança Serial\" chosen"), saida))
        << saida.toStdString() << host.readAllStandardError().toStdString();

    ASSERT_TRUE(terminar(host, saida)) << saida.toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("SIGTERM received, closing the station"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("screenshot saved to ") + imagem)) << saida.toStdString();
    EXPECT_TRUE(saida.endsWith(QStringLiteral("station closed\nstation-host: LibExit returned 0\n"))) << saida.toStdString();
    EXPECT_GT(QFileInfo(imagem).size(), 0);
    EXPECT_FALSE(registroDeEscritaAoLado());
}

// A box's label cannot be written (its printer's folder is missing): its message stays open, as
// nobody answers it, while the reading thread waits for the label job; the station's restart comes
// meanwhile (shortened to a second). SIGTERM still closes the message and the station and ends the
// host cleanly.
TEST_F(StationHostTest, sinalDeTerminoComMensagemDeEtiquetaAbertaNoReinicioEncerraOHost)
{
    orbis::DemoOptions demo;
    demo.workstation = "ESTACAO01";
    demo.printerPort = pasta.filePath(QStringLiteral("ausente/etiquetas.prn")).toStdString();
    auto sessao = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", true, demo);
    sessao->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = 200, IMPRIME_ETIQUETA_ERRO = 0");
    const std::string codigo = sessao->queryValue("SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = 10101").asText();
    devices::DemoPlantDevices dispositivos(std::chrono::milliseconds(10));
    dispositivos.start();
    dispositivos.placeBox(12.5);

    QProcess host;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PA_SERIAL_PORTS"), QString::fromStdString(dispositivos.portMapping()));
    host.setProcessEnvironment(ambiente);
    host.start(QStringLiteral(PA_HOST_PROGRAM),
               {QStringLiteral("--headless"), QStringLiteral("--workstation"), QStringLiteral("ESTACAO01"),
                QStringLiteral("--line"), QStringLiteral("Desossa 01 - Balança Serial"), QStringLiteral("--start"),
                QStringLiteral("--restart-every"), QStringLiteral("1"), banco()});
    QString saida;
    ASSERT_TRUE(aguardarSaida(host, QStringLiteral("station started on line"), saida))
        << saida.toStdString() << host.readAllStandardError().toStdString();

    // A code that comes between two cycles of the station is dropped: it is read again until the
    // box has its success row.
    const auto gravada = [&] {
        return sessao->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = 10101 "
                                  "AND MENSAGEM_ERRO = 'Gerado Lote Entrada'").asInteger() == 1;
    };
    for (int leitura = 0; leitura < 5 && !gravada() && host.state() == QProcess::Running; ++leitura) {
        ASSERT_TRUE(dispositivos.read(codigo));
        QDeadlineTimer prazo(5000);
        while (!gravada() && !prazo.hasExpired()) {
            host.waitForReadyRead(100);
            saida += QString::fromUtf8(host.readAllStandardOutput());
        }
    }
    ASSERT_TRUE(gravada()) << saida.toStdString();
    ASSERT_TRUE(aguardarSaida(host, QStringLiteral("station restart timer fired while \"Mensagem\" is open"), saida))
        << saida.toStdString();

    ASSERT_TRUE(terminar(host, saida)) << saida.toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("closing window \"Mensagem\""))) << saida.toStdString();
    EXPECT_TRUE(saida.endsWith(QStringLiteral("station closed\nstation-host: LibExit returned 0\n"))) << saida.toStdString();
}

TEST_F(StationHostTest, linhaAusenteENomeadaComAsLinhasDaEstacaoESaiComCodigo1)
{
    // Asks for a start as well, to show that a line that is not found stops the run before the
    // station starts. With no timer given, the host has to close by itself.
    const Execucao execucao = executar({QStringLiteral("--headless"), QStringLiteral("--line"), QStringLiteral("Desossa 99"),
                                        QStringLiteral("--start")});

    EXPECT_EQ(execucao.codigo, 1);
    // The text breaks off after the first line's name and a comma, so the message must list at
    // least one more line, whichever it is.
    EXPECT_TRUE(execucao.erros.contains(QStringLiteral(
        "station-host: line \"Desossa 99\" is not among the station's lines (\"Desossa 01 - Balança Serial\", ")))
        << execucao.erros.toStdString();
    // The station is closed and the module exits as on any other end.
    EXPECT_FALSE(execucao.saida.contains(QStringLiteral("station started")));
    // LibExit returns 0 although the process ends with 1: the failure shows in the host's exit
    // code, while the closing follows the ordinary path.
    EXPECT_TRUE(execucao.saida.endsWith(QStringLiteral("station closed\nstation-host: LibExit returned 0\n")))
        << execucao.saida.toStdString();
}

TEST_F(StationHostTest, falhasTerminamComCodigo1EMensagem)
{
    struct Caso {
        const char* nome;
        QStringList opcoes;
        QString mensagem;
    };
    // Three different stages fail: a path with no file, an existing library that lacks the needed
    // function, and a workstation name of two characters.
    const Caso casos[] = {
        {"modulo ausente", {QStringLiteral("--module"), QStringLiteral("/nao/existe/libModulo.so")},
         QStringLiteral("station-host: module library /nao/existe/libModulo.so not found")},
        {"biblioteca sem as funcoes", {QStringLiteral("--module"), QStringLiteral(PA_ORACLE_LIBRARY)},
         QStringLiteral("does not export DBSync")},
        {"estacao curta demais", {QStringLiteral("--workstation"), QStringLiteral("ab")},
         QStringLiteral("workstation name \"ab\" cannot be used")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The timer is a safeguard: a host that wrongly accepted the input would close after a
        // second and fail on its exit code, instead of running until it is killed.
        const Execucao execucao = executar(caso.opcoes + QStringList{QStringLiteral("--close-after"), QStringLiteral("1")});

        EXPECT_EQ(execucao.codigo, 1);
        EXPECT_TRUE(execucao.erros.contains(caso.mensagem)) << execucao.erros.toStdString();
        // Shows that the failure came before the session was synchronised, not after it.
        EXPECT_FALSE(execucao.saida.contains(QStringLiteral("DBSync done")));
    }
}

} // namespace
