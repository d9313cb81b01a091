// A box is recorded whole or not at all, and only with a weight its own scale strings gave: a
// failure between the entry and its audit row leaves nothing of the box (and reading it again
// records it once), a scale that turns to noise after one box does not hand that box's weight to
// the next, and a weight no scale of the plant can weigh is no weight.
#include "EstacaoTeste.h"

#include "NetworkScaleSimulator.h"
#include "SeparadorDecimalTeste.h"
#include "TextosErro.h"

namespace {
const QString kSucesso = QStringLiteral("Gerado Lote Entrada");

int contar(const QString& sql)
{
    return consultar(sql).toInt();
}

int entradas()
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA"));
}

int entradasDaPreEtiqueta(int preEtiqueta)
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A JOIN ORBIS_PCP.LOTE_ENTRADA L "
                                 "ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA WHERE A.ID_PRE_ETIQUETA = %1")
                     .arg(preEtiqueta));
}

int linhasDeSucesso(int preEtiqueta)
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = %1 "
                                 "AND MENSAGEM_ERRO = 'Gerado Lote Entrada'")
                      .arg(preEtiqueta));
}

QString situacaoDoItem(int item)
{
    return consultar(QStringLiteral("SELECT NVL(SITUACAO, '<null>') FROM ORBIS_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = %1")
                         .arg(item));
}
} // namespace

class IntegridadeCaixa : public EstacaoTeste {
protected:
    bool parada() const { return janela->btnInicio->text() == QStringLiteral("Iniciar"); }
};

// Pre-label 10901 closes its item (19) with its entry. The success row cannot be written (a
// trigger refuses it, as a full or failing database would): the entry and the item closing are
// rolled back with it, the station stops with a row that says why, and once the database writes
// again the same box is recorded exactly once.
TEST_F(IntegridadeCaixa, FalhaEntreEntradaEAuditoriaNaoDeixaMeiaCaixa)
{
    sessaoHost->executeNative("CREATE TRIGGER FALHA_AUDITORIA BEFORE INSERT ON ORBIS_PCP__PRODUCAO_AUTOMATICA "
                              "WHEN NEW.MENSAGEM_ERRO = 'Gerado Lote Entrada' "
                              "BEGIN SELECT RAISE(ABORT, 'falha simulada na auditoria'); END");
    const QString codigo = codigoBarras(10901);
    const QString situacaoAntes = situacaoDoItem(19);
    ASSERT_NE(situacaoAntes, QStringLiteral("C"));
    ligarBalanca(12.5);
    abrirJanela();
    iniciar();
    const int entradasAntes = entradas();
    const int auditoriasAntes = linhasAuditoria();
    ler(codigo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return parada(); }, kEsperaMs));
    EXPECT_TRUE(janela->vErroThread);

    EXPECT_EQ(entradas(), entradasAntes);
    EXPECT_EQ(situacaoDoItem(19), situacaoAntes);
    ASSERT_EQ(linhasAuditoria(), auditoriasAntes + 1);
    EXPECT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).contains(QStringLiteral("falha simulada na auditoria")))
        << ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).toStdString();
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigo + QStringLiteral("12500g"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QStringLiteral("10901"));
    // The entry it would have named went with the rest.
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")), QStringLiteral("<null>"));

    sessaoHost->executeNative("DROP TRIGGER FALHA_AUDITORIA");
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigo));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(entradas(), entradasAntes + 1);
    EXPECT_EQ(entradasDaPreEtiqueta(10901), 1);
    EXPECT_EQ(linhasDeSucesso(10901), 1);
    EXPECT_EQ(situacaoDoItem(19), QStringLiteral("C"));
}

// A success row of the box appears inside its transaction, just before its own (as a station
// whose row the checks could not see would leave it): the database refuses the second one, the box
// is rolled back and gets "already used" like any box read again, and the station goes on.
TEST_F(IntegridadeCaixa, SegundaLinhaDeSucessoRecusadaEhCaixaJaUtilizada)
{
    sessaoHost->executeNative("CREATE TRIGGER OUTRA_ESTACAO BEFORE INSERT ON ORBIS_PCP__PRODUCAO_AUTOMATICA "
                              "WHEN NEW.MENSAGEM_ERRO = 'Gerado Lote Entrada' AND NEW.ID_PRE_ETIQUETA = 10101 "
                              "BEGIN INSERT INTO ORBIS_PCP__PRODUCAO_AUTOMATICA "
                              "(ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA, ID_LOTE_ENTRADA, MENSAGEM_ERRO) "
                              "VALUES (NEW.ID_PRODUCAO_AUTOMATICA + 1000000, NEW.ID_PRE_ETIQUETA, NEW.ID_LOTE_ENTRADA, "
                              "NEW.MENSAGEM_ERRO); END");
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const int entradasAntes = entradas();
    ASSERT_NO_FATAL_FAILURE(processarCaixa(codigoBarras(10101)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0005);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QStringLiteral("10101"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")), QStringLiteral("<null>"));
    EXPECT_EQ(entradas(), entradasAntes);
    EXPECT_EQ(linhasDeSucesso(10101), 0);
    EXPECT_FALSE(janela->vErroThread);

    ASSERT_NO_FATAL_FAILURE(processarCaixa(codigoBarras(10102)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(entradas(), entradasAntes + 1);
}

// The scale weighs the first box, then sends only noise: its parser repeats the last weight it
// read for every unreadable string, but the second box gets no weight from that.
TEST_F(IntegridadeCaixa, BalancaIlegivelNaoPassaOPesoDaCaixaAnterior)
{
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() == 2; }, kEsperaMs));
    balanca->setFaults(devices::ScaleFaults{1, {}, {}});
    const std::size_t enviadas = balanca->stringsSent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return balanca->stringsSent() > enviadas + 3; }, kEsperaMs));
    const int entradasAntes = entradas();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10102)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0002);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigoBarras(10102));
    EXPECT_EQ(entradas(), entradasAntes);
}

// The workstation's network scale (its item 2) as the default one: each box gets the weight of
// the frames streamed during its own weighing, the second box too.
TEST_F(IntegridadeCaixa, BalancaDeRedePesaCadaCaixaPelosSeusQuadros)
{
    devices::NetworkScaleSimulator rede(devices::demoPlantScaleFormat(), {{12.5, true, 1}}, {},
                                        std::chrono::milliseconds(10), std::nullopt);
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = DECODE(ID_PARAMETRO_BALANCA_ITEM, 2, 1, 0) "
                            "WHERE ID_PARAMETRO_BALANCA = 1"));
    // A frame is the body and its end character after the start character.
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1, TAMANHO_BUFFER = 11 "
                            "WHERE ID_PARAMETRO_BALANCA_ITEM = 2")
                 .arg(rede.port()));
    rede.start();
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const auto peso = [] {
        return consultar(QStringLiteral("SELECT TO_CHAR(L.PESO) FROM ORBIS_PCP.LOTE_ENTRADA L JOIN ORBIS_PCP.PRODUCAO_AUTOMATICA A "
                                        "ON A.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA WHERE A.ID_PRODUCAO_AUTOMATICA = "
                                        "(SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA)"));
    };
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(peso(), QStringLiteral("12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() == 2; }, kEsperaMs));
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10102)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(peso(), QStringLiteral("12"));
}

// A scale with four decimals weighs to a tenth of a gram: the reading string carries the grams
// with the process's decimal separator, and the cycle reads them back (1.2346 kg, below the item's
// minimum) instead of taking the box for one with no weight.
TEST_F(IntegridadeCaixa, GramasComFracaoNoSeparadorDoProcesso)
{
    const SeparadorDecimalTeste separador(u',');
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET NUMERO_DECIMAIS = 4"));
    ligarBalanca(12.3457);
    abrirJanela();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0008);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigoBarras(10101) + QStringLiteral("1234,6g"));
}

// The scale's strings read, but as weights no scale of the plant weighs: the workstation's scale
// item set to -2 decimals turns «012500» into 1,250,000 kg, and to -99 into 1.25e103 kg.
class PesoForaDoAlcanceTest : public IntegridadeCaixa, public ::testing::WithParamInterface<int> {};

TEST_P(PesoForaDoAlcanceTest, NaoEPesoDeCaixa)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET NUMERO_DECIMAIS = %1").arg(GetParam()));
    ligarBalanca(12.5);
    abrirJanela();
    iniciar();
    const int entradasAntes = entradas();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0002);
    EXPECT_EQ(entradas(), entradasAntes);
}

INSTANTIATE_TEST_SUITE_P(Decimais, PesoForaDoAlcanceTest, ::testing::Values(-2, -99),
                         [](const auto& parametro) { return "decimais_" + std::to_string(-parametro.param); });
