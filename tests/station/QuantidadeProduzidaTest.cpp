// Closing an order item once its production entries reach the planned quantity: boxes for items
// in units, kilograms (at gram resolution) otherwise; only production entries count.
#include "BancoDemo.h"
#include "EDatabaseError.h"
#include "QuantidadeProduzida.h"

namespace {

class QuantidadeProduzidaTest : public BancoDemo {
protected:
    // Item 901 of order 1001 for Costela (5).
    static void criarItem(const QString& quantidade, const QString& unidade)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                                "QUANTIDADE_PRODUZIR, TIPO_UNIDADE_MEDIDA, TOLERANCIA) VALUES (901, 1001, 5, %1, '%2', 10)")
                     .arg(quantidade, unidade));
    }

    static void entrada(double peso, int producao = 1, int item = 901)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
                                "ID_ITEM_TABELA_PCP, PESO, QUANTIDADE, PRODUCAO) "
                                "VALUES (ORBIS_PCP.SQ_LOTE_ENTRADA.NEXTVAL, 5, 1001, %1, %2, 1, %3)")
                     .arg(item)
                     .arg(peso, 0, 'f', 3)
                     .arg(producao));
    }

    static QString situacao()
    {
        return consultar(QStringLiteral("SELECT SITUACAO FROM ORBIS_PCP.ITEM_TABELA_PCP WHERE ID_ITEM_TABELA_PCP = 901"));
    }
};

TEST_F(QuantidadeProduzidaTest, ItemEmUnidades_ADecimaCaixaConclui)
{
    criarItem(QStringLiteral("10"), QStringLiteral("U"));
    for (int i = 0; i < 9; ++i)
        entrada(12.5);
    // Entries that are not production and entries of other items are not boxes of this item.
    entrada(12.5, 0);
    entrada(12.5, 1, 11);
    EXPECT_FALSE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("U")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));

    entrada(12.5);
    EXPECT_TRUE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("U")));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(QuantidadeProduzidaTest, ItemEmQuilos_ConcluiAoAtingirOPlanejado)
{
    criarItem(QStringLiteral("100"), QStringLiteral("P"));
    // 99.5 kg whose binary sum, with the boxes below, may fall a hair short of 100.
    entrada(99.1);
    entrada(0.3);
    entrada(0.1);
    entrada(30, 0);
    entrada(0.4);
    EXPECT_FALSE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("P")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));

    entrada(0.1);
    EXPECT_TRUE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("P")));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(QuantidadeProduzidaTest, UnidadeDecideOQueSeConta)
{
    // Ten boxes of 0.5 kg against a plan of 10: 5 kg fall short, ten boxes reach it.
    criarItem(QStringLiteral("10"), QStringLiteral("U"));
    for (int i = 0; i < 10; ++i)
        entrada(0.5);
    EXPECT_FALSE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("P")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_TRUE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("U")));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(QuantidadeProduzidaTest, QuantidadeNula_ConcluiSemEntradas)
{
    criarItem(QStringLiteral("NULL"), QStringLiteral("U"));
    EXPECT_TRUE(VerificaQuantidadeProduzida(901, 5, QStringLiteral("U")));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(QuantidadeProduzidaTest, OutroProduto_NaoConcluiOItem)
{
    criarItem(QStringLiteral("1"), QStringLiteral("U"));
    entrada(12.5);
    EXPECT_FALSE(VerificaQuantidadeProduzida(901, 6, QStringLiteral("U")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_FALSE(VerificaQuantidadeProduzida(999, 5, QStringLiteral("U")));
}

TEST_F(QuantidadeProduzidaTest, FalhaDoBanco_Propaga)
{
    criarItem(QStringLiteral("10"), QStringLiteral("U"));
    executar(QStringLiteral("DROP TABLE ORBIS_PCP.LOTE_ENTRADA"));
    EXPECT_THROW(VerificaQuantidadeProduzida(901, 5, QStringLiteral("U")), EDatabaseError);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
}

} // namespace
