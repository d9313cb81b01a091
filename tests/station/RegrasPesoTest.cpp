// The tare of a box composed from its tare row and trolley/rack tares, and the net-weight rules:
// standard-weight band and item limits, bounds accepted at gram resolution.
#include "RegrasPeso.h"
#include "TextosErro.h"

#include <gtest/gtest.h>

namespace {

struct CasoTara {
    const char* nome;
    TLinhaTara linha;
    TProdutoTara produto;
    TTara esperada;
};

const TEmpresaTara kEmpresa{5, 2};

// TLinhaTara: utiliza_embalagem_plastica, peso_embalagem_plastica, peso_embalagem, tara_embalagem_prg,
// tara_embalagem, tara_total. TTara: p_tara, tara_embalagem, peso_embalagem_externa,
// vUtilizaEmbalagemPlastica, peso_embalagem_agregado, taraAgregada, p_pesoCarretilha, p_pesoGancheira.
std::vector<CasoTara> casosTara()
{
    return {
        // Only the plastic wrapping is taken off: 0.300 - (0.300 - 0.020).
        {"embalagem_plastica", {1, 0.020, 0.300, 0, 0.300, 0.300}, {},
         {0.020, 0.300, 0.300, 1, 0.020, 0.300, 0, 0}},
        // The difference is taken off the total tare, whatever its size: 0.750 - 0.280.
        {"embalagem_plastica_com_pecas", {1, 0.020, 0.300, 0, 0.300, 0.750}, {},
         {0.470, 0.300, 0.300, 1, 0.020, 0.300, 0, 0}},
        // The order item's programmed tare replaces the packaging's total.
        {"tara_programada_vence", {0, 0, 0.500, 0.800, 0.500, 0.500}, {},
         {0.800, 0.500, 0.500, 0, 0, 0, 0, 0}},
        {"tara_programada_com_plastico", {1, 0.020, 0.300, 0.900, 0.300, 0.300}, {},
         {0.620, 0.300, 0.300, 1, 0.020, 0.300, 0, 0}},
        {"caixa_simples", {0, 0, 0.500, 0, 0.500, 0.500}, {}, {0.500, 0.500, 0.500, 0, 0, 0, 0, 0}},
        // Company trolley 5 (product 0), product rack 3 over the company's 2.
        {"cco_com_gancheira", {0, 0, 0, 0, 0, 0}, {QStringLiteral("CCO"), 1, 0, 3}, {8, 0, 0, 0, 0, 0, 5, 3}},
        {"cco_com_gancheira_da_empresa", {0, 0, 0, 0, 0, 0.200}, {QStringLiteral("CCO"), 1, 0, 0},
         {7.200, 0, 0, 0, 0, 0, 5, 2}},
        {"cco_carretilha_do_produto", {0, 0, 0, 0, 0, 0}, {QStringLiteral("CCO"), 0, 4, 3}, {4, 0, 0, 0, 0, 0, 4, 0}},
        {"cco_sem_gancheira", {0, 0, 0, 0, 0, 0}, {QStringLiteral("CCO"), 0, 0, 3}, {5, 0, 0, 0, 0, 0, 5, 0}},
        {"nao_cco", {0, 0, 0.500, 0, 0.500, 0.500}, {QStringLiteral("CCX"), 1, 4, 3},
         {0.500, 0.500, 0.500, 0, 0, 0, 0, 0}},
    };
}

void PrintTo(const CasoTara& c, std::ostream* os)
{
    *os << c.nome;
}

class ComporTaraTest : public ::testing::TestWithParam<CasoTara> {};

TEST_P(ComporTaraTest, CompoeTaraEPartes)
{
    const CasoTara& c = GetParam();
    const TTara t = ComporTara(c.linha, c.produto, kEmpresa);
    EXPECT_DOUBLE_EQ(t.p_tara, c.esperada.p_tara);
    EXPECT_DOUBLE_EQ(t.tara_embalagem, c.esperada.tara_embalagem);
    EXPECT_DOUBLE_EQ(t.peso_embalagem_externa, c.esperada.peso_embalagem_externa);
    EXPECT_DOUBLE_EQ(t.vUtilizaEmbalagemPlastica, c.esperada.vUtilizaEmbalagemPlastica);
    EXPECT_DOUBLE_EQ(t.peso_embalagem_agregado, c.esperada.peso_embalagem_agregado);
    EXPECT_DOUBLE_EQ(t.taraAgregada, c.esperada.taraAgregada);
    EXPECT_DOUBLE_EQ(t.p_pesoCarretilha, c.esperada.p_pesoCarretilha);
    EXPECT_DOUBLE_EQ(t.p_pesoGancheira, c.esperada.p_pesoGancheira);
}

INSTANTIATE_TEST_SUITE_P(Casos, ComporTaraTest, ::testing::ValuesIn(casosTara()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

struct CasoPeso {
    const char* nome;
    double bruto;
    double tara;
    TPesoPadrao padrao;
    double minimo;
    double maximo;
    double pesoGravar;
    double pesoPadraoReal;
    QString erro;
};

// Standard weight 10.000 kg, 0.200 below and 0.300 above.
const TPesoPadrao kPadrao{1, QStringLiteral("V"), 10, 0.2, 0.3};
const TPesoPadrao kSemPadrao{};

std::vector<CasoPeso> casosPeso()
{
    return {
        {"padrao_dentro_da_faixa", 10.750, 0.500, kPadrao, 0, 0, 10, 10.250, {}},
        {"padrao_acima", 10.801, 0.500, kPadrao, 0, 0, 10.301, 10.301, TextosErro::ERROR_0015},
        {"padrao_no_maximo", 10.750, 0.450, kPadrao, 0, 0, 10, 10.300, {}},
        {"padrao_no_minimo", 10.300, 0.500, kPadrao, 0, 0, 10, 9.800, {}},
        // 10.1 - 0.3 is 9.7999... in binary: the band's minimum must still be accepted.
        {"padrao_no_minimo_binario", 10.100, 0.300, kPadrao, 0, 0, 10, 9.800, {}},
        {"padrao_abaixo", 10.299, 0.500, kPadrao, 0, 0, 9.799, 9.799, TextosErro::ERROR_0015},
        // The band decides alone: item limits that would refuse the box are not applied.
        {"padrao_ignora_limites", 10.750, 0.500, kPadrao, 11, 12, 10, 10.250, {}},
        {"padrao_nao_variavel_usa_limites", 10.750, 0.500, {1, QStringLiteral("F"), 10, 0.2, 0.3}, 8, 20, 10.250, 0, {}},
        {"padrao_desligado_usa_limites", 10.750, 0.500, {0, QStringLiteral("V"), 10, 0.2, 0.3}, 8, 20, 10.250, 0, {}},
        {"limite_no_maximo", 20.500, 0.500, kSemPadrao, 8, 20, 20, 0, {}},
        // 15.9 - 0.2 is 15.7000...01 in binary.
        {"limite_no_maximo_binario", 15.900, 0.200, kSemPadrao, 8, 15.7, 15.7, 0, {}},
        {"limite_no_minimo", 8.500, 0.500, kSemPadrao, 8, 20, 8, 0, {}},
        // 8.2 - 0.2 is 7.9999... in binary.
        {"limite_no_minimo_binario", 8.200, 0.200, kSemPadrao, 8, 20, 8, 0, {}},
        {"limite_abaixo", 8.499, 0.500, kSemPadrao, 8, 20, 7.999, 0, TextosErro::ERROR_0008},
        {"limite_acima", 20.501, 0.500, kSemPadrao, 8, 20, 20.001, 0, TextosErro::ERROR_0009},
        {"tara_maior_que_o_bruto", 0.400, 0.500, kSemPadrao, 8, 20, -0.1, 0, TextosErro::ERROR_0008},
        // A product without gross weight and an item without limits: both limits 0.
        {"limites_zerados_pouco", 0.501, 0.500, kSemPadrao, 0, 0, 0.001, 0, TextosErro::ERROR_0009},
        {"limites_zerados_caixa", 12.500, 0.500, kSemPadrao, 0, 0, 12, 0, TextosErro::ERROR_0009},
    };
}

void PrintTo(const CasoPeso& c, std::ostream* os)
{
    *os << c.nome;
}

class AplicarRegrasPesoTest : public ::testing::TestWithParam<CasoPeso> {};

TEST_P(AplicarRegrasPesoTest, PesoAGravarEErro)
{
    const CasoPeso& c = GetParam();
    const TResultadoPeso r = AplicarRegrasPeso(c.bruto, c.tara, c.padrao, c.minimo, c.maximo);
    EXPECT_EQ(r.erro, c.erro);
    EXPECT_DOUBLE_EQ(r.Peso_Gravar, c.pesoGravar);
    EXPECT_DOUBLE_EQ(r.vPesoPadraoReal, c.pesoPadraoReal);
}

INSTANTIATE_TEST_SUITE_P(Casos, AplicarRegrasPesoTest, ::testing::ValuesIn(casosPeso()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

} // namespace

namespace {

TEST(TaraEtiqueta, SemCarretilhaNemGancheiraEComAEmbalagemPlasticaDeVolta)
{
    struct Caso {
        const char* nome;
        TLinhaTara linha;
        TProdutoTara produto;
        double taraDaCaixa;
        double taraDaEtiqueta;
    };
    const Caso casos[] = {
        // Outer packaging 0.300, wrapping 0.020, base packaging tare 0.500: the wrapping's
        // adjustment is the box's, not the label's.
        {"embalagem_plastica", {1, 0.020, 0.300, 0, 0.300, 0.500}, {}, 0.220, 0.500},
        // The trolley and the rack weigh with the box but do not go out with it.
        {"cco_com_carretilha_e_gancheira", {0, 0, 0, 0, 0, 0}, {QStringLiteral("CCO"), 1, 0, 3}, 8, 0},
        {"cco_com_caixa", {0, 0, 0.500, 0, 0.500, 0.500}, {QStringLiteral("CCO"), 1, 0, 3}, 8.5, 0.5},
        {"caixa_simples", {0, 0, 0.500, 0, 0.500, 0.500}, {}, 0.500, 0.500},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TTara tara = ComporTara(caso.linha, caso.produto, kEmpresa);
        EXPECT_DOUBLE_EQ(tara.p_tara, caso.taraDaCaixa);
        EXPECT_DOUBLE_EQ(TaraEtiqueta(tara), caso.taraDaEtiqueta);
    }
    EXPECT_DOUBLE_EQ(10.000 + ComporTara(casos[0].linha, {}, kEmpresa).taraAgregada, 10.300)
        << "the label's gross weight: net plus the wrapping's packaging";
}

} // namespace
