// Whole cycles of boxes whose destination groups them into separation lots: Acém's lots (first,
// last and spread samples, a full lot closed, an idle lot left behind, a sample read again) and
// Patinho's lots by order (the order's weight, another order unfinished). A box's lot and
// pre-label are written with its entry or with its error row, never without.
#include "EstacaoTeste.h"

#include "SeparadorDecimalTeste.h"
#include "TextosErro.h"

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
