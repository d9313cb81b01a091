// processarString: weight field forms, the length check, stability by character and by
// repetition, sequence mode and capture protocol 2. Each case feeds its strings in order to one
// parser and checks the result after each one, because stability, confirmation and rejection
// all depend on the strings that came before.
#include "SeparadorDecimalTeste.h"
#include "PesoLegivel.h"
#include "TBalanca.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

struct Ajustes {
    std::int16_t posicaoEstabilizacao = 0;
    const char* caracterEstavel = "";
    std::int16_t posicaoPeso = 1;
    std::int16_t tamanhoPeso = 6;
    std::int16_t casasDecimais = 3;
    std::int16_t utilizaEstabilizacao = 0;
    std::int16_t verificacoes = 0;
    bool protocoloPrt1 = false;
    std::int16_t protocoloCaptura = 0;
    std::int16_t tamanhoBuffer = 0;
    std::int16_t formaEnvio = 0;
    std::int16_t posicaoIndicador = 0;
};

void aplicar(TBalanca& balanca, const Ajustes& a)
{
    balanca.FPosicaoCaracterEstabilizacao = a.posicaoEstabilizacao;
    balanca.FCaracterPesoEstavel = QString::fromLatin1(a.caracterEstavel);
    balanca.FPosicaoInicioPeso = a.posicaoPeso;
    balanca.FTamanhoPeso = a.tamanhoPeso;
    balanca.FCasasDecimaisPeso = a.casasDecimais;
    balanca.FUtilizaEstabilizacaoBalanca = a.utilizaEstabilizacao;
    balanca.FQuantidadeVerificacoesPeso = a.verificacoes;
    balanca.FUtilizaProtocoloPrt1 = a.protocoloPrt1;
    balanca.FProtocoloCapturaPeso = a.protocoloCaptura;
    balanca.FTamanhoBuffer = a.tamanhoBuffer;
    balanca.FFormaEnvioPeso = a.formaEnvio;
    balanca.FPosicaoInicioIndicadorPesagem = a.posicaoIndicador;
}

struct Leitura {
    const char* texto;
    double peso;
    bool estavel;
    bool processada;
};

struct Caso {
    const char* nome;
    char separadorDecimal;
    Ajustes ajustes;
    std::vector<Leitura> leituras;
};

void PrintTo(const Caso& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

const std::vector<Caso> casos = {
    {"CaracterDeEstabilidade", ',',
     {.posicaoEstabilizacao = 3, .caracterEstavel = "S", .posicaoPeso = 5, .utilizaEstabilizacao = 1},
     {
         {"1 S 012345", 12.345, true, true},
         {"1 M 012345", 12.345, false, true},
         // Line breaks are dropped before positions are counted.
         {"\r\n1 S 012345", 12.345, true, true},
         {"1 S 01\r\n2000", 12.0, true, true},
         // No weight field and no stability character: the weight stays, stability does not.
         {"1", 12.0, false, true},
     }},
    {"FormasDoCampoDePeso", ',', {},
     {
         {"01,250", 1.25, false, true},
         {" -1250", 1.25, false, true},
         {"12A450", 1.25, false, true},
         {" 12450", 12.45, false, true},
         {"12 450", 12.45, false, true},
         {"      ", 12.45, false, true},
         // A second dot is not the decimal separator here.
         {"1.2.50", 12.45, false, true},
         // A string shorter than the field gives the characters it has.
         {"12", 0.012, false, true},
         {"", 0.012, false, true},
     }},
    {"MilharEDecimalNoCampo", ',', {.tamanhoPeso = 7, .casasDecimais = 1},
     {
         {"1.234,5", 1234.5, false, true},
         {"1234,56", 12345.6, false, true},
     }},
    {"SegundoPontoComSeparadorPonto", '.', {.casasDecimais = 2},
     {
         {"1.2.50", 0.125, false, true},
         {"01,250", 12.5, false, true},
         {"1,2,50", 12.5, false, true},
     }},
    {"TamanhoDeStringExigido", ',',
     {.posicaoEstabilizacao = 17, .caracterEstavel = "S", .utilizaEstabilizacao = 1, .tamanhoBuffer = 17},
     {
         {"012345          S", 12.345, true, true},
         {"012000         S", 12.345, true, false},
         {"012000          M", 12.0, false, true},
         {"012345          S\r\n", 12.0, false, false},
     }},
    {"EstabilidadePorRepeticao", ',', {.verificacoes = 3},
     {
         {"001000", 1.0, false, true},
         {"002000", 2.0, false, true},
         {"002000", 2.0, false, true},
         {"002000", 2.0, false, true},
         {"002000", 2.0, true, true},
         {"002000", 2.0, true, true},
         {"003000", 3.0, false, true},
     }},
    {"SemVerificacoesNuncaEstavel", ',', {},
     {
         {"002000", 2.0, false, true},
         {"002000", 2.0, false, true},
         {"002000", 2.0, false, true},
     }},
    {"Prt1SemVerificacoes", ',', {.protocoloPrt1 = true},
     {
         {"002000", 2.0, true, true},
         {"003000", 3.0, true, true},
     }},
    {"Prt1ComCaracterInstavel", ',',
     {.posicaoEstabilizacao = 8, .caracterEstavel = "S", .utilizaEstabilizacao = 1, .protocoloPrt1 = true},
     {
         {"002000 M", 2.0, true, true},
     }},
    {"ModoSequencia", ',', {.verificacoes = 1, .formaEnvio = 1, .posicaoIndicador = 1},
     {
         {"0042 001250", 0.0, true, true},
         {"0042 001250", 1.25, true, true},
         {"0042 001300", 1.3, true, true},
         {"0043 002000", 0.0, true, true},
         {"0043 002000", 2.0, true, true},
         // An unreadable weight after a new indicator repeats the 0, never the last box's weight.
         {"0044 12A450", 0.0, true, true},
         {"0044 12A450", 0.0, true, true},
     }},
    // A new indicator is stable by itself; the weights after it follow the verification rule.
    {"ModoSequenciaSemVerificacoes", ',', {.formaEnvio = 1, .posicaoIndicador = 1},
     {
         {"0042 001250", 0.0, true, true},
         {"0042 001250", 1.25, false, true},
     }},
    {"IndicadorForaDoInicio", ',', {.verificacoes = 1, .formaEnvio = 1, .posicaoIndicador = 3},
     {
         {"AB7 001250", 0.0, true, true},
         {"AB7 001250", 1.25, true, true},
     }},
    {"Protocolo2ConfirmaNaTerceira", ',', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {
         {"[12.5]", 0.0, true, false},
         {"[12.5]", 0.0, true, false},
         {"[13.0]", 0.0, true, false},
         {"[12.5]", 0.0, true, false},
         {"[12.5]", 0.0, true, false},
         {"[12.5]", 12.5, true, true},
         {"[12.5]\r\n", 12.5, true, true},
         {"[13.0]", 12.5, true, false},
     }},
    {"Protocolo2ComUVirgula", ',', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {
         {"[U 12.5]", 0.0, false, false},
         {"[U 12.5]", 0.0, false, false},
         {"[U 12.5]", 12.5, false, true},
     }},
    {"Protocolo2ComUPonto", '.', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {
         {"[U 12.5]", 0.0, false, false},
         {"[U 12.5]", 0.0, false, false},
         {"[U 12.5]", 12.5, false, true},
         {"[-1.5]", 12.5, true, false},
     }},
    {"Protocolo2RejeitaRuido", '.', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {
         {"[12.5]", 0.0, true, false},
         {"[12.5]", 0.0, true, false},
         {"[12.5]", 12.5, true, true},
         {"[12.5][", 12.5, true, false},
         {"[1.2.5]", 12.5, true, false},
         {"[1U2.5]", 12.5, true, false},
         {"[UU2.5]", 12.5, true, false},
     }},
    // Noise right after a new weight is confirmed repeats that weight, not the one before it.
    {"Protocolo2RuidoAposNovoPeso", '.', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {
         {"[10.0]", 0.0, true, false},
         {"[10.0]", 0.0, true, false},
         {"[10.0]", 10.0, true, true},
         {"[12.5]", 10.0, true, false},
         {"[12.5]", 10.0, true, false},
         {"[12.5]", 12.5, true, true},
         {"[12.5][", 12.5, true, false},
     }},
    {"Protocolo2SemVerificacoesNuncaEstavel", ',', {.protocoloCaptura = 2},
     {
         {"[12.5]", 0.0, false, false},
         {"[12.5]", 0.0, false, false},
         {"[12.5]", 12.5, false, true},
     }},
};

class ProcessarString : public testing::TestWithParam<Caso> {};

TEST_P(ProcessarString, relataPesoEstabilidadeEAceitacao)
{
    const Caso& caso = GetParam();
    const SeparadorDecimalTeste separador(QChar::fromLatin1(caso.separadorDecimal));
    TBalanca balanca;
    aplicar(balanca, caso.ajustes);

    for (std::size_t i = 0; i < caso.leituras.size(); ++i) {
        const Leitura& leitura = caso.leituras[i];
        SCOPED_TRACE(testing::Message() << "string " << i + 1 << " «" << leitura.texto << "»");
        balanca.processarString(QString::fromLatin1(leitura.texto));
        EXPECT_DOUBLE_EQ(static_cast<double>(balanca.FPeso), leitura.peso);
        EXPECT_EQ(balanca.FPesoEstavel, leitura.estavel);
        EXPECT_EQ(balanca.FStringProcessada, leitura.processada);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ProcessarString, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<Caso>& parametro) { return parametro.param.nome; });

// Decimal counts far outside any scale's range must neither produce an infinite or NaN weight nor
// lose the weight already read.
TEST(ProcessarStringCasasDecimais, extremosMantemPesoFinito)
{
    const SeparadorDecimalTeste separador(u',');
    TBalanca balanca;
    balanca.FPosicaoInicioPeso = 1;
    balanca.FTamanhoPeso = 6;
    balanca.FCasasDecimaisPeso = 3;
    balanca.processarString(QStringLiteral("001250"));
    ASSERT_DOUBLE_EQ(static_cast<double>(balanca.FPeso), 1.25);

    for (const std::int16_t casas : {std::numeric_limits<std::int16_t>::min(), std::int16_t{-4940}}) {
        SCOPED_TRACE(casas);
        balanca.FCasasDecimaisPeso = casas;
        balanca.processarString(QStringLiteral("999999"));
        EXPECT_DOUBLE_EQ(static_cast<double>(balanca.FPeso), 1.25);
    }

    balanca.FCasasDecimaisPeso = std::numeric_limits<std::int16_t>::max();
    balanca.processarString(QStringLiteral("999999"));
    EXPECT_TRUE(std::isfinite(balanca.FPeso));
    EXPECT_EQ(balanca.FPeso, 0.0L);
}


// FPesoLido tells a weight the string itself carried from one the parser repeated: only the
// former may become a box's weight.
struct CasoLido {
    const char* nome;
    char separadorDecimal;
    Ajustes ajustes;
    std::vector<std::pair<const char*, bool>> strings;
};

const std::vector<CasoLido> casosLido = {
    {"CampoDePeso", ',', {},
     {{"012500", true}, {"12A450", false}, {" -1250", false}, {"      ", false}, {"", false}, {"000000", true}}},
    {"TamanhoExigido", ',', {.tamanhoBuffer = 6}, {{"012500", true}, {"01250", false}, {"012500", true}}},
    {"ModoSequencia", ',', {.verificacoes = 1, .formaEnvio = 1, .posicaoIndicador = 1},
     {{"0042 001250", true}, {"0042 001250", true}, {"0042 12A450", false}, {"0043 12A450", true}}},
    {"Protocolo2", '.', {.utilizaEstabilizacao = 1, .protocoloCaptura = 2},
     {{"[12.5]", false}, {"[12.5]", false}, {"[12.5]", true}, {"[12.5][", false}, {"[1x.5]", false}, {"[12.5]", true}}},
};

class PesoLidoDaString : public testing::TestWithParam<CasoLido> {};

TEST_P(PesoLidoDaString, soOPesoQueAStringTrouxe)
{
    const CasoLido& caso = GetParam();
    const SeparadorDecimalTeste separador(QChar::fromLatin1(caso.separadorDecimal));
    TBalanca balanca;
    aplicar(balanca, caso.ajustes);
    for (const auto& [texto, lido] : caso.strings) {
        SCOPED_TRACE(testing::Message() << "«" << texto << "»");
        balanca.processarString(QString::fromLatin1(texto));
        EXPECT_EQ(balanca.FPesoLido, lido);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PesoLidoDaString, testing::ValuesIn(casosLido),
                         [](const testing::TestParamInfo<CasoLido>& parametro) { return parametro.param.nome; });

// What a parser's weight must be to stand for a box: finite as a double, not negative, and within
// what a plant's scales weigh.
TEST(PesoLegivel, soPesosQueUmaBalancaPesa)
{
    const std::pair<long double, bool> pesos[] = {
        {12.5L, true},
        {0.0L, true},
        {static_cast<long double>(kPesoMaximoBalanca), true},
        {-0.001L, false},
        {static_cast<long double>(kPesoMaximoBalanca) + 0.001L, false},
        {1e103L, false},
        {std::numeric_limits<long double>::infinity(), false},
        {std::numeric_limits<long double>::quiet_NaN(), false},
    };
    for (const auto& [peso, legivel] : pesos) {
        SCOPED_TRACE(static_cast<double>(peso));
        EXPECT_EQ(PesoLegivel(peso), legivel);
    }
    // A field of 309 digits reads in extended precision as a weight no double holds.
    const SeparadorDecimalTeste separador(u',');
    TBalanca balanca;
    balanca.FPosicaoInicioPeso = 1;
    balanca.FTamanhoPeso = 309;
    balanca.processarString(QString(309, u'9'));
    ASSERT_TRUE(balanca.FPesoLido);
    EXPECT_GT(balanca.FPeso, static_cast<long double>(std::numeric_limits<double>::max()));
    EXPECT_FALSE(PesoLegivel(balanca.FPeso));
}

} // namespace
