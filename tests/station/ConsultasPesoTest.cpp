// The tare query against the demo plant: the tare columns of a product, its packaging and its
// order item.
#include "BancoDemo.h"
#include "ConsultasPeso.h"

namespace {

struct ColunasTara {
    double utiliza_embalagem_plastica;
    double peso_embalagem_plastica;
    double peso_embalagem;
    double tara_embalagem_prg;
    double tara_embalagem;
    double tara_total;
};

struct CasoTara {
    const char* nome;
    QStringList preparacao;
    QString codigoProduto;
    double idItem;
    double pecas;
    ColunasTara esperadas;
};

// Picanha (1) comes in packaging 1: a 0.500 kg box; each piece is given 0.010 kg of inner packaging
// so that the pieces show in the gross-weight function. Contrafilé (2): a 0.300 kg box with a
// 0.020 kg plastic wrapping. Items 11 and 12 of order 1001 are Picanha's and Contrafilé's.
const QString kEmbalagemInterna =
    QStringLiteral("UPDATE ORBIS_VEN.EMBALAGEM SET PESO_EMBALAGEM_INTERNA = 0.010 WHERE ID_EMBALAGEM = 1");

std::vector<CasoTara> casosTara()
{
    return {
        {"caixa_da_embalagem", {kEmbalagemInterna}, QStringLiteral("100001"), 11, 5, {0, 0, 0.500, 0, 0.050, 0.550}},
        {"pecas_contam", {kEmbalagemInterna}, QStringLiteral("100001"), 11, 12, {0, 0, 0.500, 0, 0.120, 0.620}},
        {"embalagem_plastica", {}, QStringLiteral("100002"), 12, 5, {1, 0.020, 0.300, 0, 0, 0.300}},
        // The item's order tare replaces the box, in the item's gross weight but not in the total.
        {"tara_ordem_producao",
         {kEmbalagemInterna, QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = 0.8 WHERE ID_ITEM_TABELA_PCP = 11")},
         QStringLiteral("100001"), 11, 5, {0, 0, 0.800, 0.800, 0.050, 0.550}},
        {"tara_embalagem_do_item",
         {kEmbalagemInterna,
          QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET TARA_EMBALAGEM = 0.25, TARA_ORDEM_PRODUCAO = 0.8 "
                         "WHERE ID_ITEM_TABELA_PCP = 11")},
         QStringLiteral("100001"), 11, 5, {0, 0, 0.800, 1.050, 0.250, 0.550}},
        {"tara_ordem_producao_zero",
         {QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = 0 WHERE ID_ITEM_TABELA_PCP = 11")},
         QStringLiteral("100001"), 11, 5, {0, 0, 0.500, 0, 0, 0.500}},
        // Item 12 is Contrafilé's: Picanha's row keeps the packaging alone.
        {"item_de_outro_produto",
         {QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = 0.8 WHERE ID_ITEM_TABELA_PCP = 12")},
         QStringLiteral("100001"), 12, 5, {0, 0, 0.500, 0, 0, 0.500}},
        {"produto_sem_embalagem", {QStringLiteral("UPDATE ORBIS_VEN.PRODUTO SET ID_EMBALAGEM = NULL WHERE SEQUENCIAL_PRODUTO = 1")},
         QStringLiteral("100001"), 11, 5, {0, 0, 0, 0, 0, 0}},
    };
}

void PrintTo(const CasoTara& c, std::ostream* os)
{
    *os << c.nome;
}

class TaraTest : public BancoDemo, public ::testing::WithParamInterface<CasoTara> {};

TEST_P(TaraTest, ColunasDaTara)
{
    const CasoTara& c = GetParam();
    for (const QString& sql : c.preparacao)
        executar(sql);
    TQuery q(kDataBase);
    q.SQL() = ConsultasPeso::Tara();
    q.ParamByName(QStringLiteral("p_qtd_pc")).setAsFloat(c.pecas);
    q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setAsFloat(c.idItem);
    q.ParamByName(QStringLiteral("codigo_produto")).setAsString(c.codigoProduto);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    const TLinhaTara linha = ConsultasPeso::LerLinhaTara(q);
    EXPECT_DOUBLE_EQ(linha.utiliza_embalagem_plastica, c.esperadas.utiliza_embalagem_plastica);
    EXPECT_DOUBLE_EQ(linha.peso_embalagem_plastica, c.esperadas.peso_embalagem_plastica);
    EXPECT_DOUBLE_EQ(linha.peso_embalagem, c.esperadas.peso_embalagem);
    EXPECT_DOUBLE_EQ(linha.tara_embalagem_prg, c.esperadas.tara_embalagem_prg);
    EXPECT_NEAR(linha.tara_embalagem, c.esperadas.tara_embalagem, 1e-9);
    EXPECT_DOUBLE_EQ(linha.tara_total, c.esperadas.tara_total);
}

INSTANTIATE_TEST_SUITE_P(Demo, TaraTest, ::testing::ValuesIn(casosTara()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

} // namespace
