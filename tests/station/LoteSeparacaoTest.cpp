// Whole cycles of boxes whose destination groups them into separation lots: Acém's lots (first,
// last and spread samples, a full lot closed, an idle lot left behind, a sample read again, two
// orders taking turns) and Patinho's lots by order (the order's weight, another order
// unfinished). A box's lot and pre-label are written with its entry or with its error row, never
// without.
#include "EstacaoTeste.h"

#include "SeparadorDecimalTeste.h"
#include "TextosErro.h"

#include <random>

namespace {
const QString kSucesso = QStringLiteral("Gerado Lote Entrada");

// Columns of a pre-label, joined by "|", "<null>" for a null.
QString preEtiqueta(int id, const QString& colunas)
{
    return consultar(QStringLiteral("SELECT %1 FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = %2").arg(colunas).arg(id));
}

QString loteDa(int preEtiqueta)
{
    return consultar(QStringLiteral("SELECT NVL(TO_CHAR(ID_LOTE_SEPARACAO), '<null>') FROM ORBIS_PCP.PRE_ETIQUETA "
                                    "WHERE ID_PRE_ETIQUETA = %1").arg(preEtiqueta));
}

// Lot number, limit, produced weight, samples required and situation of a lot.
QString lote(const QString& id)
{
    return consultar(QStringLiteral("SELECT SEQUENCIA_LOTE || '|' || PESO_LIMITE_LOTE || '|' || PESO_PRODUZIDO || '|' || "
                                    "TOTAL_AMOSTRAS || '|' || SITUACAO FROM ORBIS_PCP.LOTE_SEPARACAO "
                                    "WHERE ID_LOTE_SEPARACAO = %1").arg(id));
}

int entradasDa(int preEtiqueta)
{
    return consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = %1 "
                                    "AND ID_LOTE_ENTRADA IS NOT NULL").arg(preEtiqueta)).toInt();
}

// The first column of every row.
QStringList linhas(const QString& sql)
{
    TQuery q(kDataBase);
    q.SQL() << sql;
    q.Open();
    QStringList valores;
    for (q.First(); !q.Eof(); q.Next())
        valores << q.Fields(0).AsString();
    return valores;
}

// What no lot may ever hold, one text for each fault found: boxes of two orders, a place taken
// twice, a weight other than its boxes' weight, a box recorded under another order than the
// one it was placed with.
QStringList faltasDosLotes()
{
    QStringList faltas;
    faltas << linhas(QStringLiteral(
        "SELECT 'lote ' || ID_LOTE_SEPARACAO || ' com as ordens ' || MIN(ID_TABELA_PCP) || ' e ' || MAX(ID_TABELA_PCP) "
        "FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_LOTE_SEPARACAO IS NOT NULL "
        "GROUP BY ID_LOTE_SEPARACAO HAVING COUNT(DISTINCT ID_TABELA_PCP) > 1"));
    faltas << linhas(QStringLiteral(
        "SELECT 'lote ' || ID_LOTE_SEPARACAO || ' repete a sequência ' || SEQUENCIA_ETIQUETA "
        "FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_LOTE_SEPARACAO IS NOT NULL "
        "GROUP BY ID_LOTE_SEPARACAO, SEQUENCIA_ETIQUETA HAVING COUNT(*) > 1"));
    faltas << linhas(QStringLiteral(
        "SELECT 'lote ' || L.ID_LOTE_SEPARACAO || ' pesa ' || L.PESO_PRODUZIDO || ', suas caixas ' || SUM(P.PESO_LIQUIDO) "
        "FROM ORBIS_PCP.LOTE_SEPARACAO L JOIN ORBIS_PCP.PRE_ETIQUETA P ON P.ID_LOTE_SEPARACAO = L.ID_LOTE_SEPARACAO "
        "GROUP BY L.ID_LOTE_SEPARACAO, L.PESO_PRODUZIDO HAVING ROUND(SUM(P.PESO_LIQUIDO), 3) <> ROUND(L.PESO_PRODUZIDO, 3)"));
    faltas << linhas(QStringLiteral(
        "SELECT 'caixa ' || A.ID_PRE_ETIQUETA || ' registrada na ordem ' || E.ID_TABELA_PCP || ', posta na ' || P.ID_TABELA_PCP "
        "FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A JOIN ORBIS_PCP.LOTE_ENTRADA E ON E.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA "
        "JOIN ORBIS_PCP.PRE_ETIQUETA P ON P.ID_PRE_ETIQUETA = A.ID_PRE_ETIQUETA "
        "WHERE P.ID_LOTE_SEPARACAO IS NOT NULL AND E.ID_TABELA_PCP <> P.ID_TABELA_PCP"));
    return faltas;
}

const QString kColunasAmostra = QStringLiteral(
    "SEQUENCIA_ETIQUETA || '|' || AMOSTRA || '|' || NVL(TO_CHAR(AMOSTRA_AUTOMATICA), '<null>') || '|' || "
    "ULTIMA_ETIQUETA_LOTE || '|' || PESO_LIQUIDO || '|' || TARA || '|' || PECAS || '|' || ID_TABELA_PCP");
} // namespace

class LoteSeparacaoTest : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        // Acém's destination with lots of 40 kg: first, last and one box spread over the lot
        // (n = 2, every 20 kg), idle for an hour at most.
        executar(QStringLiteral("UPDATE ORBIS_PEC.DESTINO_ABATE SET QTDE_MAXIMA_KG_LOTE = 40, COLETA_ALEATORIA_CAIXA_LOTE = 1, "
                                "QTDE_CAIXA_COLETA_LOTE = 1, TEMPO_PARADA_LOTE = 1 / 24 WHERE ID_DESTINO_ABATE = 1"));
    }

    void iniciarLinha(double peso)
    {
        ligarBalanca(peso);
        abrirJanela();
        janela->cbMonitorar->click();
        iniciar();
    }

    // Reads the pre-label and returns the message of its audit row.
    QString caixa(int id)
    {
        processarCaixa(codigoBarras(id));
        return ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO"));
    }
};

// Boxes of 10 kg net: the first of a lot is a sample, the second goes on to production, the
// third reaches the spread sample's 20 kg, the fourth fills the lot and is its last sample, and
// the fifth finds the lot full with its samples taken and opens the next one.
TEST_F(LoteSeparacaoTest, AcemPassaPorDoisLotesComAmostras)
{
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    const QString primeiro = loteDa(10601);
    ASSERT_NE(primeiro, QStringLiteral("<null>"));
    EXPECT_EQ(preEtiqueta(10601, kColunasAmostra), QStringLiteral("1|S|1|0|10|.5|5|1001"));
    EXPECT_EQ(preEtiqueta(10601, QStringLiteral("USER_SEPARACAO_AMOSTRA")), RetornaUsuarioBanco());
    EXPECT_EQ(entradasDa(10601), 0);

    EXPECT_EQ(caixa(10602), kSucesso);
    EXPECT_EQ(preEtiqueta(10602, kColunasAmostra), QStringLiteral("2|N|<null>|0|10|.5|5|1001"));
    EXPECT_EQ(entradasDa(10602), 1);
    EXPECT_EQ(caixa(10603), TextosErro::ERROR_0020);
    EXPECT_EQ(caixa(10604), TextosErro::ERROR_0020);
    EXPECT_EQ(preEtiqueta(10604, kColunasAmostra), QStringLiteral("4|S|1|1|10|.5|5|1001"));
    const QString sequenciaPrimeiro = lote(primeiro).section(u'|', 0, 0);
    EXPECT_EQ(lote(primeiro), sequenciaPrimeiro + QStringLiteral("|40|40|3|F"));
    for (int id : {10601, 10602, 10603, 10604})
        EXPECT_EQ(loteDa(id), primeiro) << id;

    EXPECT_EQ(caixa(10605), TextosErro::ERROR_0020);
    const QString segundo = loteDa(10605);
    ASSERT_NE(segundo, primeiro);
    EXPECT_EQ(lote(segundo), QString::number(sequenciaPrimeiro.toInt() + 1) + QStringLiteral("|40|10|3|A"));
    // The first box of a lot is not its last label.
    EXPECT_EQ(preEtiqueta(10605, kColunasAmostra), QStringLiteral("1|S|1|0|10|.5|5|1001"));
    EXPECT_EQ(caixa(10606), kSucesso);
    EXPECT_EQ(loteDa(10606), segundo);

    // The lot stands idle for more than its hour: the next box opens a new lot at once.
    executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET DATA_CRIACAO = DATA_CRIACAO - 2 / 24 "
                            "WHERE ID_LOTE_SEPARACAO = %1").arg(segundo));
    EXPECT_EQ(caixa(10607), TextosErro::ERROR_0020);
    const QString terceiro = loteDa(10607);
    EXPECT_NE(terceiro, segundo);
    EXPECT_EQ(lote(segundo).section(u'|', 1), QStringLiteral("40|20|3|F"));
    EXPECT_EQ(lote(terceiro).section(u'|', 1), QStringLiteral("40|10|3|A"));

    // The first sample waits for its collection; once collected it goes on to production from
    // its own lot, still a sample, and the lot does not count its weight again.
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0018);
    executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET DATA_COLETA_AMOSTRA = SYSDATE WHERE ID_PRE_ETIQUETA = 10601"));
    EXPECT_EQ(caixa(10601), kSucesso);
    EXPECT_EQ(entradasDa(10601), 1);
    EXPECT_EQ(loteDa(10601), primeiro);
    EXPECT_EQ(preEtiqueta(10601, kColunasAmostra), QStringLiteral("1|S|1|0|10|.5|5|1001"));
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|40|3|F"));
}

// Without random collection a box that is neither first nor last is diverted (ERROR_0018) after
// its pre-label joined the lot; read again it keeps its place and its weight counts once.
TEST_F(LoteSeparacaoTest, SemColetaAleatoriaCaixaDoMeioNaoEhColetada)
{
    executar(QStringLiteral("UPDATE ORBIS_PEC.DESTINO_ABATE SET COLETA_ALEATORIA_CAIXA_LOTE = 0 WHERE ID_DESTINO_ABATE = 1"));
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    EXPECT_EQ(caixa(10602), TextosErro::ERROR_0018);
    EXPECT_EQ(preEtiqueta(10602, kColunasAmostra), QStringLiteral("2|N|<null>|0|10|.5|5|1001"));
    const QString primeiro = loteDa(10601);
    EXPECT_EQ(loteDa(10602), primeiro);
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|20|3|A"));
    EXPECT_EQ(caixa(10602), TextosErro::ERROR_0018);
    EXPECT_EQ(preEtiqueta(10602, kColunasAmostra), QStringLiteral("2|N|<null>|0|10|.5|5|1001"));
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|20|3|A"));
    EXPECT_EQ(entradasDa(10602), 0);
}

// Patinho: order 1005 may take 30 kg, and order 1006 started today and still lacks 18 kg.
TEST_F(LoteSeparacaoTest, PatinhoPorOrdem)
{
    SeparadorDecimalTeste portugues(u',');
    iniciarLinha(31.5);
    EXPECT_EQ(caixa(10701), TextosErro::ERROR_0021);
    EXPECT_EQ(loteDa(10701), QStringLiteral("<null>"));
    balanca->setReading({12.5, true, 1});
    EXPECT_EQ(caixa(10701),
              QStringLiteral("ERROR_0022: Operação não permitida! A O.P ( 1006 ), falta pesar 18,00 Kg, é necessário concluir a mesma!"));
    EXPECT_EQ(loteDa(10701), QStringLiteral("<null>"));

    // Order 1006 ends its lot: 1005 opens its own, 60 kg (its item's quantity), and the old one closes.
    executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET ULTIMA_ETIQUETA_LOTE = 1 WHERE ID_PRE_ETIQUETA = 10799"));
    const QString deOutraOrdem = loteDa(10799);
    EXPECT_EQ(caixa(10701), kSucesso);
    const QString daOrdem = loteDa(10701);
    EXPECT_NE(daOrdem, deOutraOrdem);
    EXPECT_EQ(lote(daOrdem).section(u'|', 1), QStringLiteral("60|12|0|A"));
    EXPECT_EQ(lote(deOutraOrdem).section(u'|', 4), QStringLiteral("F"));
    EXPECT_EQ(caixa(10702), kSucesso);
    EXPECT_EQ(loteDa(10702), daOrdem);
    EXPECT_EQ(preEtiqueta(10702, kColunasAmostra), QStringLiteral("2|N|<null>|0|12|.5|5|1005"));
    // 24 of the order's 30 kg are weighed: a third box of 12 kg is too much.
    EXPECT_EQ(caixa(10703), TextosErro::ERROR_0021);
    EXPECT_EQ(lote(daOrdem).section(u'|', 1), QStringLiteral("60|24|0|A"));
    EXPECT_EQ(entradasDa(10703), 0);
}

// The box's success row cannot be written: its entry, its lot's weight and its pre-label's lot
// all go back, and the station stops saying why.
TEST_F(LoteSeparacaoTest, FalhaDepoisDoLoteNaoDeixaPesoNoLote)
{
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    const QString primeiro = loteDa(10601);
    sessaoHost->executeNative("CREATE TRIGGER FALHA_AUDITORIA BEFORE INSERT ON ORBIS_PCP__PRODUCAO_AUTOMATICA "
                              "WHEN NEW.MENSAGEM_ERRO = 'Gerado Lote Entrada' "
                              "BEGIN SELECT RAISE(ABORT, 'falha simulada na auditoria'); END");
    ler(codigoBarras(10602));
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->btnInicio->text() == QStringLiteral("Iniciar"); }, kEsperaMs));
    EXPECT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).contains(QStringLiteral("falha simulada na auditoria")));
    EXPECT_EQ(loteDa(10602), QStringLiteral("<null>"));
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|10|3|A"));
    EXPECT_EQ(entradasDa(10602), 0);
}

// Settings and rows the station does not expect: a clear error row, no lot written.
TEST_F(LoteSeparacaoTest, DestinoSemPesoMaximoDeLote)
{
    executar(QStringLiteral("UPDATE ORBIS_PEC.DESTINO_ABATE SET QTDE_MAXIMA_KG_LOTE = NULL WHERE ID_DESTINO_ABATE = 1"));
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), QStringLiteral("ERROR_9999: Erro geral: o destino de abate UE separa lotes sem peso máximo de lote."));
    EXPECT_EQ(loteDa(10601), QStringLiteral("<null>"));
    EXPECT_EQ(consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_SEPARACAO WHERE SEQUENCIAL_PRODUTO = 6")),
              QStringLiteral("0"));
}

// The current lot was deleted behind the station's back, and a box of it has lost its weight:
// the next box opens a new lot, and the boxes of the deleted lot no longer count anywhere.
TEST_F(LoteSeparacaoTest, LoteApagadoEPesoNuloNaoQuebramOLote)
{
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    EXPECT_EQ(caixa(10602), kSucesso);
    const QString primeiro = loteDa(10601);
    executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET PESO_LIQUIDO = NULL WHERE ID_PRE_ETIQUETA = 10602"));
    // The lot's own 20 kg reach the spread sample.
    EXPECT_EQ(caixa(10603), TextosErro::ERROR_0020);
    EXPECT_EQ(preEtiqueta(10603, QStringLiteral("SEQUENCIA_ETIQUETA")), QStringLiteral("3"));
    executar(QStringLiteral("DELETE FROM ORBIS_PCP.LOTE_SEPARACAO WHERE ID_LOTE_SEPARACAO = %1").arg(primeiro));
    EXPECT_EQ(caixa(10604), TextosErro::ERROR_0020);
    const QString novo = loteDa(10604);
    EXPECT_NE(novo, primeiro);
    EXPECT_EQ(preEtiqueta(10604, QStringLiteral("SEQUENCIA_ETIQUETA")), QStringLiteral("1"));
    EXPECT_EQ(lote(novo).section(u'|', 1), QStringLiteral("40|10|3|A"));
}

// The lot is deleted between the station's reading and its update (as another station or a
// supervisor could on a shared database; here a trigger drops the update): the box is diverted
// with a clear row, and once the lot can be written again it joins it.
TEST_F(LoteSeparacaoTest, LoteQueSumiuAntesDaAtualizacao)
{
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    const QString primeiro = loteDa(10601);
    sessaoHost->executeNative("CREATE TRIGGER LOTE_SUMIU BEFORE UPDATE ON ORBIS_PCP__LOTE_SEPARACAO "
                              "BEGIN SELECT RAISE(IGNORE); END");
    EXPECT_EQ(caixa(10602), QStringLiteral("ERROR_9999: Erro geral: o lote de separação %1 não existe mais; pese a caixa de novo.")
                                .arg(primeiro));
    EXPECT_EQ(loteDa(10602), QStringLiteral("<null>"));
    sessaoHost->executeNative("DROP TRIGGER LOTE_SUMIU");
    EXPECT_EQ(caixa(10602), kSucesso);
    EXPECT_EQ(loteDa(10602), primeiro);
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|20|3|A"));
}

// Acém is also sold, to the same destination, by order 1009, which goes after 1001 until the
// line's supervisor puts it first. Both orders have room for the whole day.
class LoteDuasOrdensTest : public LoteSeparacaoTest {
protected:
    static constexpr int kSegundaOrdem = 1009;

    void SetUp() override
    {
        LoteSeparacaoTest::SetUp();
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, PRIORIDADE, "
                                "DATA_PROGRAMACAO, ID_LINHA_PRODUCAO, OPERACAO) "
                                "VALUES (%1, 1, 'Acém UE - segundo pedido', 9, TRUNC(SYSDATE), 1, 'N')").arg(kSegundaOrdem));
        executar(QStringLiteral(
            "INSERT INTO ORBIS_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, PRIORIDADE_PRODUCAO, "
            "QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA, TOLERANCIA, LIMITE_MINIMO_PESO, LIMITE_MAXIMO_PESO, QTD_MINIMA_PECAS, "
            "QTD_MAXIMA_PECAS, ID_ORDEM_VENDA, ID_PROCESSO, ID_LAYOUT_EXP, ID_IDIOMA, ID_PARAMETRO_LOTE, DIAS_VALIDADE, "
            "FATOR_RASTREABILIDADE_DESOSSA) "
            "SELECT 96, %1, SEQUENCIAL_PRODUTO, PRIORIDADE_PRODUCAO, QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA, TOLERANCIA, "
            "LIMITE_MINIMO_PESO, LIMITE_MAXIMO_PESO, QTD_MINIMA_PECAS, QTD_MAXIMA_PECAS, ID_ORDEM_VENDA, ID_PROCESSO, "
            "ID_LAYOUT_EXP, ID_IDIOMA, ID_PARAMETRO_LOTE, DIAS_VALIDADE, FATOR_RASTREABILIDADE_DESOSSA "
            "FROM ORBIS_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 16").arg(kSegundaOrdem));
        executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 5000 "
                                "WHERE ID_ITEM_TABELA_PCP IN (16, 96)"));
    }

    // The order the line's boxes of Acém go to from now on.
    static void priorizar(int ordem)
    {
        executar(QStringLiteral("UPDATE ORBIS_PCP.TABELA_PCP SET PRIORIDADE = CASE WHEN ID_TABELA_PCP = %1 THEN 0 ELSE 9 END "
                                "WHERE ID_TABELA_PCP IN (1001, %2)").arg(ordem).arg(kSegundaOrdem));
    }

    static void coletar(int preEtiqueta)
    {
        executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET DATA_COLETA_AMOSTRA = SYSDATE WHERE ID_PRE_ETIQUETA = %1")
                     .arg(preEtiqueta));
    }

    static QString ordemDaEntrada(int preEtiqueta)
    {
        return consultar(QStringLiteral("SELECT E.ID_TABELA_PCP FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A "
                                        "JOIN ORBIS_PCP.LOTE_ENTRADA E ON E.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA "
                                        "WHERE A.ID_PRE_ETIQUETA = %1").arg(preEtiqueta));
    }
};

// A lot's limit, and what becomes of the third box of 10 kg there.
struct CasoReleitura {
    int limite;
    QString terceiraCaixa;
};

void PrintTo(const CasoReleitura& caso, std::ostream* saida)
{
    *saida << "limite " << caso.limite;
}

class CaixaLidaDeNovoTest : public LoteDuasOrdensTest, public ::testing::WithParamInterface<CasoReleitura> {};

// Boxes of 10 kg net. The first box of order 1001 is its lot's first sample; once collected it is
// read again after order 1009 has been put first. It is still 1001's box: it is recorded into
// 1001 from its place in 1001's lot, and 1009's boxes start a lot of their own, with their own
// places, within the limit.
TEST_P(CaixaLidaDeNovoTest, FicaComAOrdemEmQueFoiPosta)
{
    executar(QStringLiteral("UPDATE ORBIS_PEC.DESTINO_ABATE SET QTDE_MAXIMA_KG_LOTE = %1 WHERE ID_DESTINO_ABATE = 1")
                 .arg(GetParam().limite));
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    coletar(10601);
    EXPECT_EQ(caixa(10602), kSucesso);
    EXPECT_EQ(caixa(10603), GetParam().terceiraCaixa);
    const QString daPrimeira = loteDa(10601);

    priorizar(kSegundaOrdem);
    EXPECT_EQ(caixa(10601), kSucesso);
    EXPECT_EQ(ordemDaEntrada(10601), QStringLiteral("1001"));
    EXPECT_EQ(preEtiqueta(10601, kColunasAmostra), QStringLiteral("1|S|1|0|10|.5|5|1001"));
    EXPECT_EQ(loteDa(10601), daPrimeira);

    EXPECT_EQ(caixa(10604), TextosErro::ERROR_0020);
    EXPECT_EQ(caixa(10605), kSucesso);
    EXPECT_NE(loteDa(10604), daPrimeira);
    EXPECT_EQ(loteDa(10605), loteDa(10604));
    EXPECT_EQ(preEtiqueta(10605, QStringLiteral("SEQUENCIA_ETIQUETA || '|' || ID_TABELA_PCP")),
              QStringLiteral("2|%1").arg(kSegundaOrdem));
    EXPECT_EQ(ordemDaEntrada(10605), QString::number(kSegundaOrdem));

    EXPECT_EQ(faltasDosLotes(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT 'lote ' || ID_LOTE_SEPARACAO || ' com ' || PESO_PRODUZIDO || ' kg' "
                                    "FROM ORBIS_PCP.LOTE_SEPARACAO WHERE PESO_PRODUZIDO > PESO_LIMITE_LOTE")),
              QStringList());
}

// With 100 kg the third box goes on to production; with 30 kg an average box after it reaches the
// limit, so it is the lot's last sample.
INSTANTIATE_TEST_SUITE_P(Limites, CaixaLidaDeNovoTest,
                         ::testing::Values(CasoReleitura{100, QStringLiteral("Gerado Lote Entrada")},
                                           CasoReleitura{30, TextosErro::ERROR_0020}),
                         [](const ::testing::TestParamInfo<CasoReleitura>& caso) {
                             return "Limite" + std::to_string(caso.param.limite);
                         });

// The box's order can no longer take it (its item is concluded): the box is not moved into the
// order just resolved, whose lot it would mix; it is refused, and its lot and place stay as they
// were. The next box of the other order starts that order's lot.
TEST_F(LoteDuasOrdensTest, CaixaCujaOrdemNaoARecebeMaisEhRecusada)
{
    iniciarLinha(10.5);
    EXPECT_EQ(caixa(10601), TextosErro::ERROR_0020);
    coletar(10601);
    EXPECT_EQ(caixa(10602), kSucesso);
    const QString primeiro = loteDa(10601);
    const QString antes = preEtiqueta(10601, kColunasAmostra);
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE ID_ITEM_TABELA_PCP = 16"));

    EXPECT_EQ(caixa(10601), QStringLiteral("ERROR_9999: Erro geral: a caixa é do lote de separação %1 da O.P 1001 e não pode "
                                           "ir para a O.P %2.").arg(primeiro).arg(kSegundaOrdem));
    EXPECT_EQ(entradasDa(10601), 0);
    EXPECT_EQ(preEtiqueta(10601, kColunasAmostra), antes);
    EXPECT_EQ(loteDa(10601), primeiro);
    EXPECT_EQ(lote(primeiro).section(u'|', 1), QStringLiteral("40|20|3|A"));

    EXPECT_EQ(caixa(10603), TextosErro::ERROR_0020);
    EXPECT_NE(loteDa(10603), primeiro);
    EXPECT_EQ(faltasDosLotes(), QStringList());
}

// A day of Acém with the two orders taking turns at random (a fixed seed): twenty new boxes of
// 6 to 15 kg in lots of 40 kg, collected samples read again, the order first on the line changed now and then. No lot
// ever mixes orders, repeats a place or counts a box twice, and a box joins a lot past its limit
// only while that lot still lacks samples.
TEST_F(LoteDuasOrdensTest, DiaComOrdensAlternadasMantemOsLotes)
{
    constexpr int kPrimeiraNova = 10613;
    constexpr int kNovas = 20;
    for (int id = kPrimeiraNova; id < kPrimeiraNova + kNovas; ++id)
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, ID_ALFA, CODIGO_BARRAS, "
                                "ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (%1, 'A0%1', "
                                "'000100006' || LPAD(%1, 10, '0') || 'R10050', 1, 6, 'N')").arg(id));
    iniciarLinha(10.5);
    std::mt19937 sorteio(2);
    int ordemPrimeira = 1001;
    int proxima = kPrimeiraNova;
    int releiturasEmOutraOrdem = 0;
    QStringList faltas;
    while (proxima < kPrimeiraNova + kNovas) {
        const unsigned lance = sorteio() % 10;
        if (lance < 2) {
            ordemPrimeira = ordemPrimeira == 1001 ? kSegundaOrdem : 1001;
            priorizar(ordemPrimeira);
            continue;
        }
        const QStringList pendentes = linhas(QStringLiteral(
            "SELECT ID_PRE_ETIQUETA FROM ORBIS_PCP.PRE_ETIQUETA P WHERE SEQUENCIAL_PRODUTO = 6 "
            "AND ID_LOTE_SEPARACAO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A "
            "WHERE A.ID_PRE_ETIQUETA = P.ID_PRE_ETIQUETA AND A.ID_LOTE_ENTRADA IS NOT NULL) ORDER BY ID_PRE_ETIQUETA"));
        int id = 0;
        if (lance < 5 && !pendentes.isEmpty()) {
            id = pendentes.at(static_cast<int>(sorteio() % pendentes.size())).toInt();
            coletar(id);
            if (preEtiqueta(id, QStringLiteral("ID_TABELA_PCP")).toInt() != ordemPrimeira)
                ++releiturasEmOutraOrdem;
            balanca->setReading({preEtiqueta(id, QStringLiteral("PESO_LIQUIDO")).toDouble() + 0.5, true, 1});
        } else {
            id = proxima++;
            balanca->setReading({6.5 + static_cast<double>(sorteio() % 10), true, 1});
        }
        // Each lot's samples and limit before the box, to judge where the box went.
        const QStringList antes = linhas(QStringLiteral(
            "SELECT L.ID_LOTE_SEPARACAO || '|' || (SELECT COUNT(*) FROM ORBIS_PCP.PRE_ETIQUETA P "
            "WHERE P.ID_LOTE_SEPARACAO = L.ID_LOTE_SEPARACAO AND P.AMOSTRA = 'S') || '|' || L.TOTAL_AMOSTRAS "
            "FROM ORBIS_PCP.LOTE_SEPARACAO L WHERE L.SEQUENCIAL_PRODUTO = 6"));
        const QString loteAntes = loteDa(id);
        caixa(id);
        const QString loteDepois = loteDa(id);
        if (loteDepois == loteAntes || loteDepois == QStringLiteral("<null>"))
            continue;
        const QString peso = lote(loteDepois);
        if (peso.section(u'|', 2, 2).toDouble() <= peso.section(u'|', 1, 1).toDouble())
            continue;
        for (const QString& l : antes)
            if (l.section(u'|', 0, 0) == loteDepois && l.section(u'|', 1, 1).toInt() >= l.section(u'|', 2, 2).toInt())
                faltas << QStringLiteral("caixa %1 entrou no lote %2 já cheio e com suas amostras: %3")
                              .arg(id).arg(loteDepois, peso);
    }
    EXPECT_GT(releiturasEmOutraOrdem, 0);
    EXPECT_EQ(faltas, QStringList());
    EXPECT_EQ(faltasDosLotes(), QStringList());
}
