// The lot statements on the demo plant: the destination of an order item with its quantity in
// kilograms, the newest lot of a date, the per-lot aggregates of the boxes of a production date
// (those weighed after midnight on a day that began the evening before included), the orders of
// a destination with what each still lacks, and the lot and order a box was placed with.
#include "BancoDemo.h"
#include "ConsultasLote.h"

namespace {

// Acém lot 50 of yesterday's production date with three boxes of order 1001: 10 kg and a sample
// weighed yesterday, 12 kg weighed after midnight, and one box whose weight is missing.
void loteDeOntem()
{
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.LOTE_SEPARACAO (ID_LOTE_SEPARACAO, CODIGO_EMPRESA, DATA_LOTE, SEQUENCIAL_PRODUTO, "
                            "SEQUENCIA_LOTE, PESO_LIMITE_LOTE, PESO_PRODUZIDO, TOTAL_AMOSTRAS, SITUACAO) "
                            "VALUES (50, 1, TRUNC(SYSDATE) - 1, 6, 4, 100, 22, 3, 'A')"));
    const QString caixa = QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET ID_LOTE_SEPARACAO = 50, ID_TABELA_PCP = 1001, "
                                         "SEQUENCIA_ETIQUETA = %2, PESO_LIQUIDO = %3, AMOSTRA = '%4', AMOSTRA_AUTOMATICA = %5, "
                                         "DATA_CRIACAO = %6 WHERE ID_PRE_ETIQUETA = %1");
    executar(caixa.arg(10601).arg(1).arg(QStringLiteral("10")).arg(QStringLiteral("S")).arg(1).arg(QStringLiteral("TRUNC(SYSDATE) - 1 + 22 / 24")));
    executar(caixa.arg(10602).arg(2).arg(QStringLiteral("12")).arg(QStringLiteral("N")).arg(0).arg(QStringLiteral("TRUNC(SYSDATE) + 2 / 24")));
    executar(caixa.arg(10603).arg(3).arg(QStringLiteral("NULL")).arg(QStringLiteral("N")).arg(0).arg(QStringLiteral("TRUNC(SYSDATE) + 3 / 24")));
}

QStringList linhas(TQuery& q, const QStringList& colunas)
{
    QStringList resultado;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList valores;
        for (const QString& c : colunas)
            valores << (q.FieldByName(c).IsNull() ? QStringLiteral("<null>") : q.FieldByName(c).AsString());
        resultado << valores.join(u'|');
    }
    q.Close();
    return resultado;
}

using ConsultasLoteTest = BancoDemo;

TEST_F(ConsultasLoteTest, DestinoDoItemComQuantidadeEmQuilos)
{
    TQuery q(kDataBase);
    q.SQL() = ConsultasLote::DestinoOP();
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setAsFloat(1005);
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(7);
    const QStringList colunas{"SIGLA", "UTILIZA_SEPARACAO_LOTE", "CONTROLE_LOTE_POR_OP", "QUANTIDADE_PRODUZIR"};
    EXPECT_EQ(linhas(q, colunas), QStringList{"CN|1|1|60"});
    // An item counted in boxes: its quantity times the product's net weight (12 kg).
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE_PRODUZIR = 5 "
                            "WHERE ID_ITEM_TABELA_PCP = 57"));
    EXPECT_EQ(linhas(q, colunas), QStringList{"CN|1|1|60"});
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = NULL WHERE ID_ITEM_TABELA_PCP = 57"));
    EXPECT_EQ(linhas(q, colunas), QStringList{"CN|1|1|<null>"});
    // An item without sales order has no destination.
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setAsFloat(1001);
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(1);
    EXPECT_TRUE(linhas(q, colunas).isEmpty());
}

TEST_F(ConsultasLoteTest, LoteMaisNovoDaDataOuOPedido)
{
    loteDeOntem();
    TQuery q(kDataBase);
    q.SQL() = ConsultasLote::LoteSeparacao();
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(6);
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(dateOf(currentDateTime()) - 1);
    q.ParamByName(QStringLiteral("id_lote_separacao")).setAsFloat(0);
    EXPECT_EQ(linhas(q, {"ID_LOTE_SEPARACAO"}), QStringList{"50"});
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(dateOf(currentDateTime()));
    EXPECT_TRUE(linhas(q, {"ID_LOTE_SEPARACAO"}).isEmpty());
    q.ParamByName(QStringLiteral("id_lote_separacao")).setAsFloat(50);
    EXPECT_EQ(linhas(q, {"ID_LOTE_SEPARACAO"}), QStringList{"50"});

    TQuery amostras(kDataBase);
    amostras.SQL() = ConsultasLote::PreEtiquetaQtdAmostra();
    amostras.ParamByName(QStringLiteral("id_lote_separacao")).setAsFloat(50);
    EXPECT_EQ(linhas(amostras, {"QTD_AMOSTRAS", "QTD_AMOSTRAS_AUTOMATICAS"}), QStringList{"1|1"});
}

// The lot a box was placed in and its order, until the lot is deleted; a box in no lot has none.
TEST_F(ConsultasLoteTest, LoteEOrdemDaCaixaEnquantoOLoteExiste)
{
    loteDeOntem();
    TQuery q(kDataBase);
    q.SQL() = ConsultasLote::LoteDaPreEtiqueta();
    const QStringList colunas{"ID_LOTE_SEPARACAO", "ID_TABELA_PCP"};
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(10602);
    EXPECT_EQ(linhas(q, colunas), QStringList{"50|1001"});
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(10604);
    EXPECT_TRUE(linhas(q, colunas).isEmpty());
    executar(QStringLiteral("DELETE FROM ORBIS_PCP.LOTE_SEPARACAO WHERE ID_LOTE_SEPARACAO = 50"));
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(10602);
    EXPECT_TRUE(linhas(q, colunas).isEmpty());
}

TEST_F(ConsultasLoteTest, CaixasDoLotePelaDataDeProducao)
{
    loteDeOntem();
    TQuery q(kDataBase);
    q.SQL() = ConsultasLote::PreEtiqueta();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(6);
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(0);
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(1001);
    q.ParamByName(QStringLiteral("DATA_PRODUCAO")).setAsDateTime(dateOf(currentDateTime()) - 1);
    const QStringList colunas{"ID_PRE_ETIQUETA", "TOTAL_PESO_LIQUIDO", "ULTIMA_SEQUENCIA", "TOTAL_AMOSTRA_AUTOMATICA",
                              "MEDIA_PESO_LIQUIDO", "DESCRICAO_AMOSTRA", "ETIQUETA"};
    // Newest box first; the box without weight counts as none in the sum and as a box in the average.
    EXPECT_EQ(linhas(q, colunas),
              (QStringList{"10603|22|3|1|7.33|<null>|0001000060000010603", "10602|22|3|1|7.33|<null>|0001000060000010602",
                           "10601|22|3|1|7.33|Pesagem Selecionada para Amostra|0001000060000010601"}));
    // Today's production date has none of them, though two were weighed today.
    q.ParamByName(QStringLiteral("DATA_PRODUCAO")).setAsDateTime(dateOf(currentDateTime()));
    EXPECT_TRUE(linhas(q, colunas).isEmpty());
    // One pre-label alone, any date: its aggregates are its own.
    q.ParamByName(QStringLiteral("DATA_PRODUCAO")).Clear();
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(0);
    q.ParamByName(QStringLiteral("ID_PRE_ETIQUETA")).setAsFloat(10602);
    EXPECT_EQ(linhas(q, {"ID_PRE_ETIQUETA", "TOTAL_PESO_LIQUIDO", "MEDIA_PESO_LIQUIDO", "ETIQUETA_LOTE"}),
              QStringList{"10602|12|12|" + consultar(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 1, 'DDMMYY') FROM DUAL"))
                          + "-100006-004"});
}

TEST_F(ConsultasLoteTest, OrdensAtivasDoDestinoComORestante)
{
    TQuery q(kDataBase);
    q.SQL() = ConsultasLote::BuscaOPAtiva();
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(7);
    q.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(1);
    q.ParamByName(QStringLiteral("id_destino_abate")).setAsFloat(2);
    q.ParamByName(QStringLiteral("data_producao")).setAsDateTime(dateOf(currentDateTime()));
    const QStringList colunas{"OP", "PESO_LIQUIDO", "RESTANTE", "PROGRAMADO_OP"};
    EXPECT_EQ(linhas(q, colunas), (QStringList{"1005|0|30|60", "1006|12|18|60"}));
    // One row per period of the order's hour history.
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, "
                            "DATA_ABERTURA, DATA_FECHAMENTO) VALUES (10, 1006, SYSDATE - 1 / 24, SYSDATE - 1 / 48)"));
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, "
                            "DATA_ABERTURA) VALUES (11, 1006, SYSDATE)"));
    EXPECT_EQ(linhas(q, colunas), (QStringList{"1005|0|30|60", "1006|12|18|60", "1006|12|18|60"}));
    // An order whose lot has ended drops out.
    executar(QStringLiteral("UPDATE ORBIS_PCP.PRE_ETIQUETA SET ULTIMA_ETIQUETA_LOTE = 1 WHERE ID_PRE_ETIQUETA = 10799"));
    EXPECT_EQ(linhas(q, colunas), QStringList{"1005|0|30|60"});
    q.ParamByName(QStringLiteral("id_destino_abate")).setAsFloat(1);
    EXPECT_TRUE(linhas(q, colunas).isEmpty());
}

} // namespace
