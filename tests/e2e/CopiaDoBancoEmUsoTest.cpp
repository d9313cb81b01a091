// oracle-shell --backup of a plant database while a station host records boxes into it on the
// serial line, its scale and reader simulated: each copy opens, passes SQLite's integrity check
// and holds every box committed before the backup began, each entry with its audit row. Once the
// host has ended, the database file alone holds every box the station recorded.
#include "AplicacaoProcessos.h"
#include "DemoPlantDevices.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kEsperaMs = 30000;
constexpr int kFatiaMs = 50;
constexpr int kReleituraMs = 1000;
// Free pre-labels of Picanha on the demo plant's serial line, weighed at 12 kg net.
constexpr int kPreEtiquetas[] = {10101, 10102, 10104, 10105, 10107, 10108};
constexpr double kPesoBrutoKg = 12.5;
// The boxes recorded before the first backup; each of the others is read while one is taken.
constexpr std::size_t kAntesDasCopias = 3;

// What a database holds of the run, counted on the rows after the demo plant's own.
struct Gravado {
    std::int64_t auditoria = 0;
    std::int64_t sucessos = 0;
    std::int64_t entradas = 0;
    // Entries without their success row, or success rows whose entry is missing.
    std::int64_t desencontrados = 0;
};

std::string integridade(const QString& arquivo)
{
    sqlite3* db = nullptr;
    std::string resultado = "cannot open";
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        resultado.clear();
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* saida, int, char** valores, char**) {
                *static_cast<std::string*>(saida) += valores[0] ? valores[0] : "";
                return 0;
            },
            &resultado, nullptr);
    }
    sqlite3_close_v2(db);
    return resultado;
}

class CopiaDoBancoEmUsoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        orbis::DemoOptions demo;
        demo.printerPort = arquivo("etiquetas.prn").toStdString();
        auto sessao = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", true, demo);
        sessao->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = 200");
        ultimaAuditoria = sessao->queryValue("SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA").asInteger();
        ultimaEntrada = sessao->queryValue("SELECT MAX(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA").asInteger();
    }

    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
    QString banco() const { return arquivo(QStringLiteral("station.db")); }

    Gravado gravado(oracle::Session& sessao)
    {
        const oracle::Binds depois{{"auditoria", oracle::Value::integer(ultimaAuditoria)},
                                   {"entrada", oracle::Value::integer(ultimaEntrada)}};
        auto contar = [&](const char* sql) { return sessao.queryValue(sql, depois).asInteger(); };
        Gravado g;
        g.auditoria = contar("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA > :auditoria");
        g.sucessos = contar("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA > :auditoria "
                            "AND MENSAGEM_ERRO = 'Gerado Lote Entrada'");
        g.entradas = contar("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA > :entrada");
        g.desencontrados = contar(
            "SELECT (SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA > :entrada AND NOT EXISTS "
            "(SELECT 1 FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A WHERE A.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
            "AND A.MENSAGEM_ERRO = 'Gerado Lote Entrada')) + "
            "(SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A WHERE A.ID_PRODUCAO_AUTOMATICA > :auditoria "
            "AND A.ID_LOTE_ENTRADA IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM ORBIS_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA)) FROM DUAL");
        return g;
    }

    // Passes the host's output on to saida until it names texto; false when it ended or the time ran out.
    bool aguardarSaida(const QString& texto)
    {
        const QDeadlineTimer prazo(kEsperaMs);
        while (!saida.contains(texto) && !prazo.hasExpired() && host.state() != QProcess::NotRunning) {
            host.waitForReadyRead(kFatiaMs);
            saida += QString::fromUtf8(host.readAll());
        }
        return saida.contains(texto);
    }

    // Waits, the host's output passed on, until the station has written more audit rows than antes.
    // The line drops a code read while the station still shows the last box's label, as it would
    // a person's, so the code is read again each second until a row comes.
    bool aguardarLinha(oracle::Session& observador, std::int64_t antes, const std::function<void()>& lerDeNovo)
    {
        const QDeadlineTimer prazo(kEsperaMs);
        QDeadlineTimer releitura(kReleituraMs);
        while (gravado(observador).auditoria <= antes) {
            if (prazo.hasExpired() || host.state() == QProcess::NotRunning)
                return false;
            if (releitura.hasExpired()) {
                lerDeNovo();
                releitura.setRemainingTime(kReleituraMs);
            }
            host.waitForReadyRead(kFatiaMs);
            saida += QString::fromUtf8(host.readAll());
        }
        return true;
    }

    // Runs oracle-shell --backup; the shell's exit code.
    int copiar(const QString& copia, QString& relato)
    {
        QProcess shell;
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral(PA_SHELL_PROGRAM), {QStringLiteral("--backup"), copia, banco()});
        if (!shell.waitForFinished(kEsperaMs)) {
            shell.kill();
            shell.waitForFinished();
        }
        relato = QString::fromUtf8(shell.readAll());
        return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    }

    QTemporaryDir pasta;
    std::int64_t ultimaAuditoria = 0;
    std::int64_t ultimaEntrada = 0;
    QProcess host;
    QString saida;
};

TEST_F(CopiaDoBancoEmUsoTest, copiasFeitasEnquantoAEstacaoGravaTemTodaCaixaGravadaAntes)
{
    devices::DemoPlantDevices dispositivos(std::chrono::milliseconds(10));
    dispositivos.start();
    dispositivos.placeBox(kPesoBrutoKg);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PA_SERIAL_PORTS"), QString::fromStdString(dispositivos.portMapping()));
    host.setProcessEnvironment(ambiente);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(PA_HOST_PROGRAM),
               {QStringLiteral("--headless"), QStringLiteral("--workstation"), QStringLiteral("ESTACAO01"),
                QStringLiteral("--line"), QStringLiteral("Desossa 01 - Balança Serial"), QStringLiteral("--start"), banco()});
    ASSERT_TRUE(aguardarSaida(QStringLiteral("station started"))) << saida.toStdString();

    auto observador = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", false);
    std::vector<std::string> codigos;
    for (int preEtiqueta : kPreEtiquetas)
        codigos.push_back(observador
                              ->queryValue("SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = :id",
                                           {{"id", oracle::Value::integer(preEtiqueta)}})
                              .asText());
    for (std::size_t i = 0; i < std::size(kPreEtiquetas); ++i) {
        SCOPED_TRACE(kPreEtiquetas[i]);
        const Gravado antes = gravado(*observador);
        ASSERT_TRUE(dispositivos.read(codigos[i]));
        if (i >= kAntesDasCopias) {
            const QString copia = arquivo(QStringLiteral("copia-%1.db").arg(kPreEtiquetas[i]));
            QString relato;
            ASSERT_EQ(copiar(copia, relato), 0) << relato.toStdString();
            EXPECT_EQ(integridade(copia), "ok");
            auto sessaoCopia = orbis::openOrbisDatabase(copia.toStdString(), "ORBIS", false);
            const Gravado naCopia = gravado(*sessaoCopia);
            EXPECT_GE(naCopia.auditoria, antes.auditoria);
            EXPECT_GE(naCopia.sucessos, antes.sucessos);
            EXPECT_EQ(naCopia.entradas, naCopia.sucessos) << "a box is copied whole or not at all";
            EXPECT_EQ(naCopia.desencontrados, 0);
        }
        ASSERT_TRUE(aguardarLinha(*observador, antes.auditoria, [&] { dispositivos.read(codigos[i]); }))
            << saida.toStdString();
        EXPECT_EQ(gravado(*observador).sucessos, antes.sucessos + 1) << saida.toStdString();
    }

    // The host is the file's last user: the test's own session closes first.
    observador.reset();
    host.terminate();
    ASSERT_TRUE(host.waitForFinished(kEsperaMs)) << saida.toStdString();
    saida += QString::fromUtf8(host.readAll());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << saida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(banco() + QStringLiteral("-wal")));

    // The file as a plant's backup would copy it, without anything beside it.
    const QString soOArquivo = arquivo(QStringLiteral("so-o-arquivo.db"));
    ASSERT_TRUE(QFile::copy(banco(), soOArquivo));
    auto sessao = orbis::openOrbisDatabase(soOArquivo.toStdString(), "ORBIS", false);
    const Gravado final = gravado(*sessao);
    EXPECT_EQ(final.sucessos, static_cast<std::int64_t>(std::size(kPreEtiquetas)));
    EXPECT_EQ(final.entradas, final.sucessos);
    EXPECT_EQ(final.desencontrados, 0);
}

} // namespace
