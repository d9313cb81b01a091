// Two station processes on one database file read the same box: it is recorded once, and the
// station that comes second gets the row a second reading gets. One station stops after its checks
// while the other records the box (or sets it aside as a sample); then many boxes come to both
// stations at the same moment.
#include "AplicacaoProcessos.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kEsperaMs = 30000;
const std::string kSucesso = "Gerado Lote Entrada";
const std::string kJaUtilizada = "ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)";
const std::string kAmostraPendente = "ERROR_0018: Coleta de amostra não realizada!";
const std::string kAmostra = "ERROR_0020";

// One estacao-concorrente process: the ids it is given, the lines it prints.
class Estacao {
public:
    Estacao(const QString& banco, const QString& pasta, double peso, bool pausar)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("ClientName"), QStringLiteral("ESTACAO_CONCORRENTE"));
        ambiente.insert(QStringLiteral("TMPDIR"), pasta);
        processo_.setProcessEnvironment(ambiente);
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumentos{banco, QString::number(peso)};
        if (pausar)
            argumentos << QStringLiteral("--pausar-antes-do-lote");
        processo_.start(QStringLiteral(PA_ESTACAO_CONCORRENTE), argumentos);
    }

    ~Estacao()
    {
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(kEsperaMs)) {
            ADD_FAILURE() << "a station did not end";
            processo_.kill();
            processo_.waitForFinished();
        }
    }

    // Sent at once, not when this process's output is next waited for.
    void ler(int idPreEtiqueta)
    {
        processo_.write(QByteArray::number(idPreEtiqueta) + '\n');
        EXPECT_TRUE(processo_.waitForBytesWritten(kEsperaMs));
    }

    // The same box to both stations at the same moment.
    static void lerNasDuas(Estacao& a, Estacao& b, int idPreEtiqueta)
    {
        const QByteArray linha = QByteArray::number(idPreEtiqueta) + '\n';
        a.processo_.write(linha);
        b.processo_.write(linha);
        EXPECT_TRUE(a.processo_.waitForBytesWritten(kEsperaMs));
        EXPECT_TRUE(b.processo_.waitForBytesWritten(kEsperaMs));
    }

    // The next line the station prints; empty when none comes in time.
    std::string linha()
    {
        while (!processo_.canReadLine())
            if (!processo_.waitForReadyRead(kEsperaMs))
                return {};
        return processo_.readLine().trimmed().toStdString();
    }

    // The message of the box's row, from the line the station prints for it.
    std::string resultado(int idPreEtiqueta)
    {
        const std::string esperado = std::to_string(idPreEtiqueta) + " ";
        const std::string texto = linha();
        if (texto.rfind(esperado, 0) != 0) {
            ADD_FAILURE() << "box " << idPreEtiqueta << ": the station printed \"" << texto << '"';
            return {};
        }
        return texto.substr(esperado.size());
    }

    void continuar() { ::kill(static_cast<pid_t>(processo_.processId()), SIGCONT); }

private:
    QProcess processo_;
};

class CaixaEmDuasEstacoesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        orbis::DemoOptions demo;
        demo.workstation = "ESTACAO_CONCORRENTE";
        demo.printerPort = pasta.filePath(QStringLiteral("etiquetas.prn")).toStdString();
        sessao = orbis::openOrbisDatabase(banco().toStdString(), "ORBIS", true, demo);
        sessao->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = 150, IMPRIME_ETIQUETA_ERRO = 0");
    }

    QString banco() const { return pasta.filePath(QStringLiteral("station.db")); }

    std::unique_ptr<Estacao> iniciar(double peso, bool pausar)
    {
        const QString propria = pasta.filePath(QString::number(++estacoes));
        EXPECT_TRUE(QDir().mkpath(propria));
        auto estacao = std::make_unique<Estacao>(banco(), propria, peso, pausar);
        EXPECT_EQ(estacao->linha(), "pronta");
        return estacao;
    }

    std::int64_t contar(const std::string& sql) { return sessao->queryValue(sql).asInteger(); }

    std::int64_t entradasDaPreEtiqueta(int id)
    {
        return contar("SELECT COUNT(DISTINCT L.ID_LOTE_ENTRADA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A "
                      "JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA WHERE A.ID_PRE_ETIQUETA = "
                      + std::to_string(id));
    }

    std::int64_t linhasDeSucesso(int id)
    {
        return contar("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE MENSAGEM_ERRO = '" + kSucesso
                      + "' AND ID_PRE_ETIQUETA = " + std::to_string(id));
    }

    std::int64_t entradas() { return contar("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA"); }

    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessao;
    int estacoes = 0;
};

struct CasoPausado {
    const char* nome;
    // Read at the other station first, one by one.
    std::vector<int> antes;
    int caixa;
    double peso;
    // What the box becomes at the station that records it first.
    std::string primeira;
    std::string segunda;
};

class CaixaPausadaTest : public CaixaEmDuasEstacoesTest, public ::testing::WithParamInterface<CasoPausado> {};

// Station A has checked the box (not used, no sample pending) and stops; station B reads the same
// box and records it; A goes on from where it stopped.
TEST_P(CaixaPausadaTest, AEstacaoQueParouDepoisDasVerificacoesNaoRegistraACaixaDeNovo)
{
    const CasoPausado& caso = GetParam();
    auto a = iniciar(caso.peso, true);
    auto b = iniciar(caso.peso, false);
    for (int id : caso.antes) {
        b->ler(id);
        ASSERT_FALSE(b->resultado(id).empty());
    }
    const std::int64_t entradasAntes = entradas();

    a->ler(caso.caixa);
    ASSERT_EQ(a->linha(), "pausada");
    b->ler(caso.caixa);
    EXPECT_EQ(b->resultado(caso.caixa).substr(0, caso.primeira.size()), caso.primeira);
    a->continuar();
    EXPECT_EQ(a->resultado(caso.caixa), caso.segunda);

    const int registrada = caso.primeira == kSucesso ? 1 : 0;
    EXPECT_EQ(entradas(), entradasAntes + registrada);
    EXPECT_EQ(entradasDaPreEtiqueta(caso.caixa), registrada);
    EXPECT_EQ(linhasDeSucesso(caso.caixa), registrada);
}

// 10101 is a box of no lot; 10602 joins the Acém lot that 10601 opened as its first-box sample;
// 10601 alone is set aside as a sample, which stays to be collected.
INSTANTIATE_TEST_SUITE_P(Casos, CaixaPausadaTest,
                         ::testing::Values(CasoPausado{"caixa", {}, 10101, 12.5, kSucesso, kJaUtilizada},
                                           CasoPausado{"caixaDoLote", {10601}, 10602, 20.5, kSucesso, kJaUtilizada},
                                           CasoPausado{"amostraDoLote", {}, 10601, 20.5, kAmostra, kAmostraPendente}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Boxes of Picanha, each read at both stations at the same moment: every box is recorded once, at
// one of them, and the other gets "already used".
TEST_F(CaixaEmDuasEstacoesTest, CaixasLidasNasDuasAoMesmoTempoSaoRegistradasUmaVez)
{
    constexpr int kPrimeira = 10150;
    constexpr int kCaixas = 20;
    // Copies of 10101 under new ids.
    sessao->transaction([&] {
        for (int id = kPrimeira; id < kPrimeira + kCaixas; ++id)
            sessao->execute("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, ID_ALFA, CODIGO_BARRAS, ID_LINHA_PRODUCAO, "
                            "SEQUENCIAL_PRODUTO, AMOSTRA) "
                            "SELECT :ID, 'A0' || :ID, SUBSTR(CODIGO_BARRAS, 1, 9) || LPAD(:ID, 10, '0') || SUBSTR(CODIGO_BARRAS, 20), "
                            "ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, AMOSTRA FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = 10101",
                            {{"ID", oracle::Value::integer(id)}});
    });
    auto a = iniciar(12.5, false);
    auto b = iniciar(12.5, false);
    const std::int64_t entradasAntes = entradas();

    std::map<std::string, int> resultados;
    for (int id = kPrimeira; id < kPrimeira + kCaixas; ++id) {
        Estacao::lerNasDuas(*a, *b, id);
        const std::string deA = a->resultado(id);
        const std::string deB = b->resultado(id);
        ASSERT_FALSE(deA.empty() || deB.empty());
        ++resultados[deA];
        ++resultados[deB];
        EXPECT_EQ(linhasDeSucesso(id), 1) << "box " << id << ": " << deA << " / " << deB;
        EXPECT_EQ(entradasDaPreEtiqueta(id), 1) << "box " << id;
    }
    EXPECT_EQ(entradas(), entradasAntes + kCaixas);
    EXPECT_EQ(resultados, (std::map<std::string, int>{{kSucesso, kCaixas}, {kJaUtilizada, kCaixas}}));
}

} // namespace
