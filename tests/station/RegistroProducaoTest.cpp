// Whole cycles of boxes that reach their order: an accepted box becomes a production entry with
// its success row; a box refused by its order, weight or pieces leaves an error row carrying the
// order it was checked against and no entry.
#include "EstacaoTeste.h"

#include "DateTime.h"
#include "TextosErro.h"

#include <QDate>

#include <cmath>
#include <utility>

namespace {
const QString kSucesso = QStringLiteral("Gerado Lote Entrada");

struct CasoCaixa {
    const char* nome;
    // Statements that set the plant up for the case.
    QStringList preparo;
    int preEtiqueta;
    double peso;
    // Accepted box: columns of its entry; refused box: its error text.
    std::vector<std::pair<QString, QString>> entrada;
    QString erro;
    // The order on the audit row ("<null>" for none).
    QString op;
};

std::vector<CasoCaixa> casos()
{
    return {
        {"padrao", {}, 10101, 12.5,
         {{"PESO", "12"}, {"TARA_TOTAL", ".5"}, {"TARA_CAIXA", ".5"}, {"QUANTIDADE", "5"}, {"ID_TABELA_PCP", "1001"},
          {"ID_ITEM_TABELA_PCP", "11"}, {"SEQUENCIAL_PRODUTO", "1"}, {"TIPO_MOVIMENTO", "1"}, {"ESPECIE_MOVIMENTO", "PRD"},
          {"CODIGO_ALMOXARIFADO", "10"}, {"ID_PARAMETRO_LOTE", "1"}, {"ID_LINHA_PRODUCAO", "1"}, {"CODIGO_SIF", "1234"},
          {"ORIGEM", "P"}, {"ID_IDIOMA", "14"}, {"PRODUCAO", "1"}, {"TIPO_EMBALAGEM", "1"}, {"ESTORNO", "0"},
          {"LIBERADO", "0"}, {"PESO_PADRAO_REAL", "<null>"}, {"ID_PROCESSO", "<null>"}, {"ID_ORDEM_VENDA", "<null>"},
          {"TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY')", "hoje"}, {"TO_CHAR(DATA_VALIDADE - DATA_PRODUCAO)", "30"},
          {"TO_CHAR(DATA_IMPRESSA, 'DD/MM/YYYY')", "hoje"}, {"TO_CHAR(DATA_ABATE, 'DD/MM/YYYY')", "hoje"},
          {"TO_CHAR(DATA_ABATE - TRUNC(DATA_ABATE))", "0"}},
         {}, "1001"},
        // The default order wins once it has the better priority.
        {"ordem_padrao_pela_prioridade", {"UPDATE ORBIS_PCP.TABELA_PCP SET PRIORIDADE = 100 WHERE ID_TABELA_PCP = 1001"},
         10101, 12.5, {{"ID_TABELA_PCP", "1000"}, {"ID_ITEM_TABELA_PCP", "1"}}, {}, "1000"},
        // A line of process "I" ignores the default order even when it comes first.
        {"processo_I_ignora_a_ordem_padrao",
         {"UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = 'I' WHERE ID_LINHA_PRODUCAO = 1",
          "UPDATE ORBIS_PCP.TABELA_PCP SET PRIORIDADE = 0, ORIGEM = 'I' WHERE ID_TABELA_PCP = 1000",
          "UPDATE ORBIS_PCP.TABELA_PCP SET ORIGEM = 'I' WHERE ID_TABELA_PCP = 1001"},
         10101, 12.5, {{"ID_TABELA_PCP", "1001"}, {"ORIGEM", "I"}}, {}, "1001"},
        {"item_de_maior_prioridade_na_ordem",
         {"INSERT INTO ORBIS_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, PRIORIDADE_PRODUCAO,"
          " QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA, LIMITE_MINIMO_PESO, LIMITE_MAXIMO_PESO, QTD_MINIMA_PECAS,"
          " QTD_MAXIMA_PECAS) VALUES (99, 1001, 1, 0, 500, 'P', 8, 20, 2, 10)"},
         10101, 12.5, {{"ID_ITEM_TABELA_PCP", "99"}}, {}, "1001"},
        {"peso_padrao_grava_o_padrao_e_o_medido", {}, 10401, 10.75,
         {{"PESO", "10"}, {"PESO_PADRAO_REAL", "10.25"}}, {}, "1001"},
        // Half carcass on a trolley (company 5 kg) with a hook rack (product 3 kg), no box.
        {"tara_de_carretilha_e_gancheira", {}, 10301, 108, {{"PESO", "100"}, {"TARA_TOTAL", "8"}}, {}, "1001"},
        {"limite_superior_aceito", {}, 10101, 20.5, {{"PESO", "20"}}, {}, "1001"},
        // Three of the eight pieces of raw material already went out: five remain, five are read.
        {"controle_de_pecas_igual_ao_restante",
         {"INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP,"
          " QUANTIDADE, PESO, PRODUCAO) VALUES (ORBIS_PCP.SQ_LOTE_ENTRADA.NEXTVAL, 8, 1007, 78, 3, 12, 1)"},
         10801, 12.5, {{"ID_TABELA_PCP", "1007"}, {"ID_ORDEM_VENDA", "503"}}, {}, "1007"},

        {"sem_ordem_de_producao", {}, 10501, 12.5, {}, TextosErro::ERROR_0006, "<null>"},
        // The order's origin is not the line's: there are no details to check the box against.
        {"origem_da_ordem_diferente", {"UPDATE ORBIS_PCP.TABELA_PCP SET ORIGEM = 'E' WHERE ID_TABELA_PCP = 1001"},
         10101, 12.5, {}, TextosErro::ERROR_0006, "1001"},
        {"peso_abaixo", {}, 10101, 8.0, {}, TextosErro::ERROR_0008, "1001"},
        {"peso_acima", {}, 10101, 21.0, {}, TextosErro::ERROR_0009, "1001"},
        // Without limits on the item the product's gross weight 12.5 gives 8.75 to 21.25.
        {"limites_do_peso_bruto",
         {"UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET LIMITE_MINIMO_PESO = NULL, LIMITE_MAXIMO_PESO = NULL"
          " WHERE ID_ITEM_TABELA_PCP = 11"},
         10101, 9.2, {}, TextosErro::ERROR_0008, "1001"},
        {"pecas_abaixo", {}, 10109, 12.5, {}, TextosErro::ERROR_0011, "1001"},
        {"pecas_acima", {}, 10110, 12.5, {}, TextosErro::ERROR_0012, "1001"},
        {"item_sem_maximo_de_pecas",
         {"UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QTD_MAXIMA_PECAS = NULL WHERE ID_ITEM_TABELA_PCP = 11"}, 10101, 12.5, {},
         TextosErro::ERROR_0012, "1001"},
        {"peso_padrao_fora_da_faixa", {}, 10401, 11.0, {}, TextosErro::ERROR_0015, "1001"},
        {"controle_de_pecas_acima_do_restante", {}, 10810, 12.5, {}, TextosErro::ERROR_0017, "1007"},
    };
}

QString hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

void PrintTo(const CasoCaixa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}
} // namespace

class CicloCaixa : public EstacaoTeste {
protected:
    // A column of the production entry of the newest audit row, "<null>" for a null.
    static QString ultimaEntrada(const QString& coluna)
    {
        return consultar(QStringLiteral("SELECT NVL(TO_CHAR(%1), '<null>') FROM ORBIS_PCP.LOTE_ENTRADA "
                                        "WHERE ID_LOTE_ENTRADA = (SELECT A.ID_LOTE_ENTRADA FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A "
                                        "WHERE A.ID_PRODUCAO_AUTOMATICA = (SELECT MAX(ID_PRODUCAO_AUTOMATICA) "
                                        "FROM ORBIS_PCP.PRODUCAO_AUTOMATICA))")
                             .arg(coluna));
    }

    static int entradas() { return consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA")).toInt(); }
};

class CicloCaixaTest : public CicloCaixa, public ::testing::WithParamInterface<CasoCaixa> {};

TEST_P(CicloCaixaTest, GravaAEntradaOuOErroDaCaixa)
{
    const CasoCaixa& caso = GetParam();
    for (const QString& sql : caso.preparo)
        executar(sql);
    ligarBalanca(caso.peso);
    abrirJanela();
    iniciar();
    const int auditoriasAntes = linhasAuditoria();
    const int entradasAntes = entradas();
    ler(codigoBarras(caso.preEtiqueta));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == auditoriasAntes + 1; }, kEsperaMs));

    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_TABELA_PCP")), caso.op);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QString::number(caso.preEtiqueta));
    if (!caso.erro.isEmpty()) {
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), caso.erro);
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")), QStringLiteral("<null>"));
        EXPECT_EQ(entradas(), entradasAntes);
        return;
    }
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    ASSERT_EQ(entradas(), entradasAntes + 1);
    EXPECT_EQ(ultimaEntrada(QStringLiteral("ID_LOTE_ENTRADA")), ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY')")), hoje());
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("USUARIO_CRIACAO")), QStringLiteral("ORBIS"));
    EXPECT_EQ(ultimaEntrada(QStringLiteral("NOME_TERMINAL")), janela->NomeEstacao());
    for (const auto& [coluna, valor] : caso.entrada)
        EXPECT_EQ(ultimaEntrada(coluna), valor == QStringLiteral("hoje") ? hoje() : valor) << coluna.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("ERP Disponível - Aguardando..."); }, kEsperaMs));
}

INSTANTIATE_TEST_SUITE_P(Caixas, CicloCaixaTest, ::testing::ValuesIn(casos()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

TEST_F(CicloCaixa, NumeroDaCaixaLevaOCodigoDaFabrica)
{
    ligarBalanca(12.5);
    abrirJanela();
    iniciar();
    const double proximo = consultar(QStringLiteral("SELECT ORBIS_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL")).toDouble() + 1;
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    EXPECT_EQ(ultimaEntrada(QStringLiteral("NUMERO_CAIXA")),
              QStringLiteral("%1").arg(static_cast<qlonglong>(proximo), 8, 10, QLatin1Char('0')) + QStringLiteral("007"));
}

// The item of one box closes with its entry; a reprocessing line, which keeps the previous box's
// order, then meets the concluded item.
TEST_F(CicloCaixa, ItemConcluidoRecusaAProximaCaixa)
{
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10901)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(consultar(QStringLiteral("SELECT SITUACAO FROM ORBIS_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 19")),
              QStringLiteral("C"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() == 2; }, kEsperaMs));
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(70901)));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0016);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_TABELA_PCP")), QStringLiteral("1001"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), QStringLiteral("7"));
}

// The production day starts at 06:00: a box weighed at 05:59 belongs to yesterday, when only the
// default order was programmed; at 06:00 it belongs to today and today's order. The clock is set
// to the middle of each minute, so the seconds the cycle takes do not matter.
class DiaProducaoTest : public CicloCaixa, public ::testing::WithParamInterface<std::pair<QTime, int>> {};

TEST_P(DiaProducaoTest, HoraDeInicioDoDiaDecideODiaEAOrdem)
{
    const auto [hora, diasAtras] = GetParam();
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETROS SET HORA_INICIO_DIA = '06:00' WHERE CODIGO_EMPRESA = 1"));
    const TDateTime alvo = encodeDateTime(QDate::currentDate(), hora);
    sessaoHost->state().setClockOffsetSeconds(std::round((alvo - currentDateTime()) * 86400.0));
    ligarBalanca(12.5);
    abrirJanela();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    const QString dia = QDate::currentDate().addDays(-diasAtras).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(ultimaEntrada(QStringLiteral("TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY')")), dia);
    EXPECT_EQ(ultimaEntrada(QStringLiteral("ID_TABELA_PCP")), diasAtras == 1 ? QStringLiteral("1000") : QStringLiteral("1001"));
}

INSTANTIATE_TEST_SUITE_P(Hora, DiaProducaoTest,
                         ::testing::Values(std::make_pair(QTime(5, 59, 30), 1), std::make_pair(QTime(6, 0, 30), 0)),
                         [](const auto& parametro) { return parametro.param.second == 1 ? "as_05_59" : "as_06_00"; });

// The default order and today's order are both candidates: the box goes to today's order, which
// has the better priority, while the generic flag comes from the first candidate, the default one.
TEST_F(CicloCaixa, GenericaVemDaPrimeiraCandidata)
{
    ligarBalanca(12.5);
    abrirJanela();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    ASSERT_EQ(ultimaEntrada(QStringLiteral("ID_TABELA_PCP")), QStringLiteral("1001"));
    ASSERT_TRUE(janela->ThreadLeitura());
    EXPECT_EQ(janela->ThreadLeitura()->generica, 1);
}

// A box whose item has no lot parameter is recorded without one, not with the previous box's.
TEST_F(CicloCaixa, ParametroDeLoteNaoPassaDeUmaCaixaParaOutra)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = NULL WHERE ID_ITEM_TABELA_PCP = 12"));
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10101)));
    ASSERT_EQ(ultimaEntrada(QStringLiteral("ID_PARAMETRO_LOTE")), QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() == 2; }, kEsperaMs));
    ASSERT_NO_FATAL_FAILURE(processar(codigoBarras(10201)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(ultimaEntrada(QStringLiteral("ID_ITEM_TABELA_PCP")), QStringLiteral("12"));
    EXPECT_EQ(ultimaEntrada(QStringLiteral("ID_PARAMETRO_LOTE")), QStringLiteral("<null>"));
}
