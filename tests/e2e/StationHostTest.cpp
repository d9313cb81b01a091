// Whole runs of the built host program on the offscreen platform: it creates the demo database,
// leaves the session rows, loads the built module, which adopts the session (consuming the rows)
// and opens the station window, and closes by its own timer; and it fails with a clear message
// and exit code 1 when the module or the workstation name cannot be used.
#include "OrbisDatabase.h"
#include "Session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

class StationHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "e2e_tests";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    QString banco() const { return pasta.filePath(QStringLiteral("station.db")); }

    // Runs the host with a close timer; a run that does not end in time is killed and fails.
    Execucao executar(QStringList argumentos)
    {
        QProcess host;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(ambiente);
        host.start(QStringLiteral(PA_HOST_PROGRAM), argumentos << banco());
        Execucao execucao;
        if (!host.waitForFinished(60000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "station-host did not end";
        }
        execucao.codigo = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        execucao.saida = QString::fromUtf8(host.readAllStandardOutput());
        execucao.erros = QString::fromUtf8(host.readAllStandardError());
        return execucao;
    }

    double linhasDeSessao()
    {
        auto sessao = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", false);
        return sessao->queryValue("select count(*) from orbis.orbis_session where name like '*BDE*%'").asDouble();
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
        EXPECT_EQ(linhasDeSessao(), 0.0);
    }
}

TEST_F(StationHostTest, capturaDaTelaAntesDeFechar)
{
    const QString imagem = pasta.filePath(QStringLiteral("station.png"));

    const Execucao execucao = executar({QStringLiteral("--headless"), QStringLiteral("--close-after"),
                                        QStringLiteral("0.5"), QStringLiteral("--screenshot"), imagem});

    EXPECT_EQ(execucao.codigo, 0) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.saida.contains(QStringLiteral("screenshot saved to ") + imagem));
    EXPECT_GT(QFileInfo(imagem).size(), 0);
}

TEST_F(StationHostTest, falhasTerminamComCodigo1EMensagem)
{
    struct Caso {
        const char* nome;
        QStringList opcoes;
        QString mensagem;
    };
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
        const Execucao execucao = executar(caso.opcoes + QStringList{QStringLiteral("--close-after"), QStringLiteral("1")});

        EXPECT_EQ(execucao.codigo, 1);
        EXPECT_TRUE(execucao.erros.contains(caso.mensagem)) << execucao.erros.toStdString();
        EXPECT_FALSE(execucao.saida.contains(QStringLiteral("DBSync done")));
    }
}

} // namespace
