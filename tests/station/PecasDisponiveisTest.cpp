// The piece-control query against the demo plant: the pieces the raw material of an order can
// still yield, with each term of the formula moved by its own fixture.
#include "BancoDemo.h"
#include "PecasDisponiveis.h"

#include <optional>

namespace {

class PecasDisponiveisTest : public BancoDemo {
protected:
    static std::optional<double> restante(double idItem, const QString& codigoProduto)
    {
        TQuery q(kDataBase);
        q.SQL() = ConsultaPecasDisponiveis();
        q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setAsFloat(idItem);
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigoProduto);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("QUANTIDADE_PC_RESTANTE")).IsNull())
            return std::nullopt;
        return q.FieldByName(QStringLiteral("QUANTIDADE_PC_RESTANTE")).AsFloat();
    }

    // Maminha (8) on item 78 of order 1007: eight half carcasses (product 3, the raw material of
    // group 1) were weighed into deboning on line 1 ("D").
    static std::optional<double> restanteMaminha() { return restante(78, QStringLiteral("100008")); }

    static void entrada(int produto, int ordem, std::optional<int> item, int pecas)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_TABELA_PCP, "
                                "ID_ITEM_TABELA_PCP, QUANTIDADE, PESO, PRODUCAO) "
                                "VALUES (ORBIS_PCP.SQ_LOTE_ENTRADA.NEXTVAL, %1, %2, %3, %4, 12, 1)")
                     .arg(produto)
                     .arg(ordem)
                     .arg(item ? QString::number(*item) : QStringLiteral("NULL"))
                     .arg(pecas));
    }

    static void item(int id, int ordem, int produto, const QString& fator, const QString& ordemVenda = QStringLiteral("NULL"))
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                                "FATOR_RASTREABILIDADE_DESOSSA, ID_ORDEM_VENDA) VALUES (%1, %2, %3, %4, %5)")
                     .arg(id)
                     .arg(ordem)
                     .arg(produto)
                     .arg(fator, ordemVenda));
    }

    static void produto(int sequencial, int grupo)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, ID_EMBALAGEM) "
                                "VALUES (%1, '2000%1', 'Produto %1', %2, 1)")
                     .arg(sequencial)
                     .arg(grupo));
    }

    static void grupo(int id)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.GRUPO (ID_GRUPO, DESCRICAO, ID_FAMILIA) VALUES (%1, 'Grupo %1', 1)").arg(id));
    }
};

TEST_F(PecasDisponiveisTest, SemEntradas_RestamAsCabecasDaMateriaPrima)
{
    EXPECT_EQ(restanteMaminha(), 8);
}

TEST_F(PecasDisponiveisTest, ItemOuProdutoDesconhecido_NaoTemLinha)
{
    EXPECT_EQ(restante(999, QStringLiteral("100008")), std::nullopt);
    EXPECT_EQ(restante(78, QStringLiteral("999999")), std::nullopt);
}

TEST_F(PecasDisponiveisTest, EntradasDoProdutoNaOrdem_Descontam)
{
    entrada(8, 1007, 78, 2);
    entrada(8, 1007, 78, 3);
    // The same product in another order and other products outside the group take nothing here.
    entrada(8, 1001, std::nullopt, 4);
    EXPECT_EQ(restanteMaminha(), 3);
}

TEST_F(PecasDisponiveisTest, FatorDoItem_MultiplicaCabecasEPecasDoGrupo)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 2 WHERE ID_ITEM_TABELA_PCP = 78"));
    item(71, 1007, 1, QStringLiteral("2"));
    entrada(1, 1007, 71, 6);
    entrada(8, 1007, 78, 1);
    // 8 x 2 - (1 + round(6 / 2 x 2, 2))
    EXPECT_EQ(restanteMaminha(), 9);
}

TEST_F(PecasDisponiveisTest, PecasDoGrupo_ArredondadasAntesDeDescontar)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = 0.3333 WHERE ID_ITEM_TABELA_PCP = 78"));
    item(71, 1007, 1, QStringLiteral("2.95"));
    entrada(1, 1007, 71, 1);
    // 8 x 0.3333 - round(1 / 2.95 x 0.3333, 2) = 2.6664 - 0.11; taking off the unrounded 0.11298
    // would leave 2.55.
    EXPECT_EQ(restanteMaminha(), 2.56);
}

TEST_F(PecasDisponiveisTest, FatorNuloDoItem_ContaComoUm)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET FATOR_RASTREABILIDADE_DESOSSA = NULL WHERE ID_ITEM_TABELA_PCP = 78"));
    entrada(8, 1007, 78, 3);
    EXPECT_EQ(restanteMaminha(), 5);
}

// Picanha (1) belongs to Maminha's group: its pieces in order 1007, each entry divided by the
// factor of its own item, count against the same raw material.
struct CasoIrmao {
    const char* nome;
    QString fatorDoIrmao; // SQL literal; empty: the entry has no item
    int pecas;
    double restante;
};

void PrintTo(const CasoIrmao& c, std::ostream* os)
{
    *os << c.nome;
}

class PecasDoGrupoTest : public PecasDisponiveisTest, public ::testing::WithParamInterface<CasoIrmao> {};

TEST_P(PecasDoGrupoTest, DescontaPecasDoIrmaoPeloFatorDoSeuItem)
{
    const CasoIrmao& c = GetParam();
    std::optional<int> idItem;
    if (!c.fatorDoIrmao.isEmpty()) {
        item(71, 1007, 1, c.fatorDoIrmao);
        idItem = 71;
    }
    entrada(1, 1007, idItem, c.pecas);
    // A sibling's entry in another order takes nothing.
    entrada(1, 1001, 11, 5);
    EXPECT_EQ(restanteMaminha(), c.restante);
}

INSTANTIATE_TEST_SUITE_P(Fatores, PecasDoGrupoTest,
                         ::testing::Values(CasoIrmao{"fator_dois", QStringLiteral("2"), 6, 5},
                                           CasoIrmao{"fator_zero", QStringLiteral("0"), 6, 2},
                                           CasoIrmao{"fator_nulo", QStringLiteral("NULL"), 6, 2},
                                           CasoIrmao{"sem_item", QString(), 6, 2},
                                           // 1 / 3 rounds to 0.33 before it is taken off.
                                           CasoIrmao{"fator_tres_arredonda", QStringLiteral("3"), 1, 7.67}),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

TEST_F(PecasDisponiveisTest, GruposDeComposicao_DescontamOMaiorTotalEOsQueCompoemOGrupo)
{
    // Group 3 is a composition group of Maminha: its products 10 and 11 count with the larger total.
    grupo(3);
    produto(10, 3);
    produto(11, 3);
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.FAMILIA_COMPOSICAO_PRODUTO (SEQUENCIAL_PRODUTO, ID_GRUPO) VALUES (8, 3)"));
    entrada(10, 1007, std::nullopt, 2);
    entrada(11, 1007, std::nullopt, 1);
    entrada(11, 1007, std::nullopt, 2);
    entrada(11, 1001, std::nullopt, 4);
    EXPECT_EQ(restanteMaminha(), 5);

    // Product 12 (group 4) has Maminha's group as its composition group: its whole total counts.
    grupo(4);
    produto(12, 4);
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.FAMILIA_COMPOSICAO_PRODUTO (SEQUENCIAL_PRODUTO, ID_GRUPO) VALUES (12, 1)"));
    entrada(12, 1007, std::nullopt, 1);
    entrada(12, 1007, std::nullopt, 1);
    EXPECT_EQ(restanteMaminha(), 3);
}

TEST_F(PecasDisponiveisTest, PesagensDeDesossa_ContamMateriaPrimaEOutrosProdutosDaOrdem)
{
    // Costela (5) is not a raw material of group 1: counted by the second head count.
    executar(QStringLiteral("INSERT INTO ORBIS_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
                            "VALUES (101, 1, 5, 80)"));
    // A production order of another order brings nothing to order 1007.
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_LINHA_PRODUCAO) VALUES (2, 1001, 1)"));
    executar(QStringLiteral("INSERT INTO ORBIS_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) "
                            "VALUES (102, 2, 3, 100)"));
    EXPECT_EQ(restanteMaminha(), 9);
}

TEST_F(PecasDisponiveisTest, PesagensDeDesossa_SoEmLinhaDeDesossa)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = 'E' WHERE ID_LINHA_PRODUCAO = 1"));
    EXPECT_EQ(restanteMaminha(), 0);
}

// A slaughter line (8, "M") with today's order 1100 of company 1. Today's cattle purchase order
// brought one lot whose carcasses were classified "EX", "NR" and "XX", two half-carcass weighings
// each. Weighings of another day and of another company must not count.
class CarcacasTest : public PecasDisponiveisTest {
protected:
    void SetUp() override
    {
        PecasDisponiveisTest::SetUp();
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO) "
                                "VALUES (8, 1, 'Abate', 'M')"));
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, DATA_PROGRAMACAO, "
                                "ID_LINHA_PRODUCAO, OPERACAO) VALUES (1100, 1, 'Abate do dia', TRUNC(SYSDATE), 8, 'P')"));
        abate(1, 1, QStringLiteral("TRUNC(SYSDATE)"), {QStringLiteral("EX"), QStringLiteral("NR"), QStringLiteral("XX")});
        abate(2, 1, QStringLiteral("TRUNC(SYSDATE) - 1"), {QStringLiteral("EX")});
        abate(3, 2, QStringLiteral("TRUNC(SYSDATE)"), {QStringLiteral("EX")});
    }

    // A cattle purchase order and its lot (same id) with one slaughter record per classification,
    // each weighed as two halves.
    void abate(int id, int empresa, const QString& data, const QStringList& classificacoes)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE) "
                                "VALUES (%1, %2, %3)").arg(id).arg(empresa).arg(data));
        executar(QStringLiteral("INSERT INTO ORBIS_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE) "
                                "VALUES (%1, %1, %2, %3)").arg(id).arg(empresa).arg(data));
        for (const QString& classificacao : classificacoes) {
            ++registros;
            executar(QStringLiteral("INSERT INTO ORBIS_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, "
                                    "RESULTADO_CLASSIFICACAO) VALUES (%1, %2, %3, '%4')")
                         .arg(registros).arg(id).arg(empresa).arg(classificacao));
            for (int banda = 1; banda <= 2; ++banda)
                executar(QStringLiteral("INSERT INTO ORBIS_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, BANDA, PESO) "
                                        "VALUES (%1, %2, %3, 130)").arg(registros * 10 + banda).arg(registros).arg(banda));
        }
    }

    int registros = 0;
};

TEST_F(CarcacasTest, DestinoDaOrdemDeVenda_FiltraPelaClassificacao)
{
    // 503: Chile, model "N" (EX and NR); 501: EU, model "S" (EX); 502: China, model "B" (EX).
    item(1101, 1100, 8, QStringLiteral("1"), QStringLiteral("503"));
    item(1102, 1100, 8, QStringLiteral("1"), QStringLiteral("501"));
    item(1103, 1100, 8, QStringLiteral("1"), QStringLiteral("502"));
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 4);
    EXPECT_EQ(restante(1102, QStringLiteral("100008")), 2);
    EXPECT_EQ(restante(1103, QStringLiteral("100008")), 2);
    // Order 1007 is on deboning line 1: today's carcasses are not its heads.
    EXPECT_EQ(restanteMaminha(), 8);
}

TEST_F(CarcacasTest, DestinoSemModeloAceito_NaoContaCarcacas)
{
    executar(QStringLiteral("UPDATE ORBIS_PEC.DESTINO_ABATE SET MODELO_RASTREABILIDADE = 'X' WHERE ID_DESTINO_ABATE = 3"));
    item(1101, 1100, 8, QStringLiteral("1"), QStringLiteral("503"));
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 0);
}

TEST_F(CarcacasTest, ItemSemOrdemDeVenda_ContaTodasPorDestinoDoMercadoInterno)
{
    item(1101, 1100, 8, QStringLiteral("1"));
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 6);
    executar(QStringLiteral("INSERT INTO ORBIS_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, MERCADO_INTERNO, TIPO_DESTINO) "
                            "VALUES (5, 'MI2', 'Mercado Interno 2', 1, 'D')"));
    // Destinations of the domestic market that are not "D" do not multiply.
    executar(QStringLiteral("INSERT INTO ORBIS_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, MERCADO_INTERNO, TIPO_DESTINO) "
                            "VALUES (6, 'MI3', 'Mercado Interno 3', 1, 'E')"));
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 12);
    entrada(8, 1100, 1101, 5);
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 7);
}

TEST_F(CarcacasTest, OrdemDeLinhaDeDesossa_NaoContaCarcacas)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIPO_PROCESSO = 'D' WHERE ID_LINHA_PRODUCAO = 8"));
    item(1101, 1100, 8, QStringLiteral("1"));
    EXPECT_EQ(restante(1101, QStringLiteral("100008")), 0);
}

} // namespace
