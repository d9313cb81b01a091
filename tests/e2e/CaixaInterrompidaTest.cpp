// A station process killed (SIGKILL) while it records a box, after the box's production entry and
// before its success row: the database file keeps neither, and a station started again on it
// records the box exactly once when it is read again.
#include "AplicacaoProcessos.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kPreEtiqueta = 10101;

class CaixaInterrompidaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        orbis::DemoOptions demo;
        demo.workstation = "ESTACAO_INTERROMPIDA";
        demo.printerPort = pasta.filePath(QStringLiteral("etiquetas.prn")).toStdString();
        auto sessao = orbis::openOrbisDatabase(banco(), "ORBIS", true, demo);
        sessao->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = 200");
    }

    std::string banco() const { return pasta.filePath(QStringLiteral("station.db")).toStdString(); }

    // Runs the station on the database for the box; how the process ended.
    QProcess::ExitStatus executar(bool matar, int& codigo)
    {
        QProcess estacao;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("ClientName"), QStringLiteral("ESTACAO_INTERROMPIDA"));
        ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
        estacao.setProcessEnvironment(ambiente);
        QStringList argumentos{QString::fromStdString(banco()), QString::number(kPreEtiqueta)};
        if (matar)
            argumentos << QStringLiteral("--matar-na-auditoria");
        estacao.start(QStringLiteral(PA_ESTACAO_INTERROMPIDA), argumentos);
        if (!estacao.waitForFinished(60000)) {
            estacao.kill();
            estacao.waitForFinished();
            ADD_FAILURE() << "the station did not end";
        }
        codigo = estacao.exitCode();
        saida = QString::fromUtf8(estacao.readAllStandardOutput() + estacao.readAllStandardError());
        return estacao.exitStatus();
    }

    std::int64_t contar(const std::string& sql)
    {
        auto sessao = orbis::openOrbisDatabase(banco(), "ORBIS", false);
        return sessao->queryValue(sql).asInteger();
    }

    std::int64_t entradas() { return contar("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA"); }
    std::int64_t linhasDeSucesso()
    {
        return contar("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = "
                      + std::to_string(kPreEtiqueta) + " AND MENSAGEM_ERRO = 'Gerado Lote Entrada'");
    }

    QTemporaryDir pasta;
    QString saida;
};

TEST_F(CaixaInterrompidaTest, processoMortoNoMeioDaCaixaNaoDeixaMeiaCaixaENemCaixaDupla)
{
    const std::int64_t entradasAntes = entradas();
    int codigo = 0;
    ASSERT_EQ(executar(true, codigo), QProcess::CrashExit) << saida.toStdString();
    EXPECT_EQ(entradas(), entradasAntes) << "an entry without its success row would let the box be stocked twice";
    EXPECT_EQ(linhasDeSucesso(), 0);

    ASSERT_EQ(executar(false, codigo), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_EQ(entradas(), entradasAntes + 1);
    EXPECT_EQ(linhasDeSucesso(), 1);
}

} // namespace
