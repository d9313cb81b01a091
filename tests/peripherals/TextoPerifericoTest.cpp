// Text routines of the peripherals: SomenteDigitos, the number conversion the scale parser relies
// on, and TextoParaNumero under both decimal separators.
#include "SeparadorDecimalTeste.h"
#include "TextoPeriferico.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

TEST(SomenteDigitos, mantemSoOsAlgarismosAsciiEmOrdem)
{
    // Separators and the sign are dropped like any other character, so the result is a run of
    // digits and not a number's value.
    EXPECT_EQ(SomenteDigitos(u"1a2 b3.4,5-"), QStringLiteral("12345"));
    // Qt compares a null and an empty QString as equal, so this does not fix which of the two
    // comes back.
    EXPECT_EQ(SomenteDigitos(u"abc"), QString());
    // Digits of other scripts are not "0" to "9".
    EXPECT_EQ(SomenteDigitos(u"\u0661\u0662\uFF13 7"), QStringLiteral("7"));
}

struct CasoConversao {
    const char* nome;
    const char* texto;
    char separador;
    // No value means the text must be refused.
    std::optional<double> esperado;
};

void PrintTo(const CasoConversao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// One side of the separator may be empty, as in ",5" and "5.", but not both. Spaces are accepted
// around the number and refused inside it, and forms that C parsers take, such as "1e5" and "inf",
// are refused.
const std::vector<CasoConversao> casosConversao = {
    {"EspacosNasPontas", "  12,5  ", ',', 12.5},
    {"Sinais", "-0,25", ',', -0.25},
    {"SinalPositivo", "+7", '.', 7.0},
    {"SemParteInteira", ",5", ',', 0.5},
    {"SemParteDecimal", "5.", '.', 5.0},
    {"PontoComSeparadorVirgula", "12.5", ',', std::nullopt},
    {"VirgulaComSeparadorPonto", "12,5", '.', std::nullopt},
    {"DoisSeparadores", "1,2,5", ',', std::nullopt},
    {"EspacoInterno", "12 5", ',', std::nullopt},
    {"Expoente", "1e5", '.', std::nullopt},
    {"SoSinal", "-", '.', std::nullopt},
    {"SoSeparador", ".", '.', std::nullopt},
    {"Vazio", "", '.', std::nullopt},
    {"SoEspacos", "   ", '.', std::nullopt},
    {"Infinito", "inf", '.', std::nullopt},
};

class ConverterNumeroTabela : public testing::TestWithParam<CasoConversao> {};

TEST_P(ConverterNumeroTabela, leNumeroDecimalSimples)
{
    const CasoConversao& caso = GetParam();
    const auto valor = ConverterNumero(QString::fromLatin1(caso.texto), QChar::fromLatin1(caso.separador));
    // Stops the test when only one side has a value; past this point, checking valor is enough to
    // dereference both.
    ASSERT_EQ(valor.has_value(), caso.esperado.has_value());
    if (valor) {
        EXPECT_DOUBLE_EQ(static_cast<double>(*valor), *caso.esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ConverterNumeroTabela, testing::ValuesIn(casosConversao),
                         [](const testing::TestParamInfo<CasoConversao>& parametro) { return parametro.param.nome; });

TEST(ConverterNumero, numeroForaDoAlcanceFalha)
{
    // 6000 nines is about 1e6000, beyond even an 80-bit long double, which ends near 1.2e4932, so
    // the failure does not depend on the conversion using plain double.
    EXPECT_FALSE(ConverterNumero(QString(6000, u'9'), u'.').has_value());
}

struct CasoTextoParaNumero {
    const char* nome;
    const char* texto;
    char separador;
    double esperado;
};

void PrintTo(const CasoTextoParaNumero& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// The test passes -1 as the default, so an expected -1 marks a refused text. Points are dropped as
// thousands marks under a decimal comma, giving 1234567.5 for "1.234.567,5", but commas are not
// dropped under a decimal point: "1,234.5" is refused.
const std::vector<CasoTextoParaNumero> casosTextoParaNumero = {
    {"ZerosAEsquerda", "0001234567", ',', 1234567},
    {"Letras", "abc", ',', -1},
    {"PontosDeMilharComVirgula", "1.234.567,5", ',', 1234567.5},
    {"PontoDecimal", "1.5", '.', 1.5},
    {"MilharComPontoDecimal", "1,234.5", '.', -1},
    {"Vazio", "", ',', -1},
};

class TextoParaNumeroTabela : public testing::TestWithParam<CasoTextoParaNumero> {};

TEST_P(TextoParaNumeroTabela, converteOuDevolveOPadrao)
{
    const CasoTextoParaNumero& caso = GetParam();
    // TextoParaNumero takes no separator argument, so this object has to be set up before the call
    // and live through it.
    const SeparadorDecimalTeste separador(QChar::fromLatin1(caso.separador));
    EXPECT_DOUBLE_EQ(TextoParaNumero(QString::fromLatin1(caso.texto), -1), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoParaNumeroTabela, testing::ValuesIn(casosTextoParaNumero),
                         [](const testing::TestParamInfo<CasoTextoParaNumero>& parametro) { return parametro.param.nome; });

// A value beyond double's range must give the default rather than infinity.
TEST(TextoParaNumero, foraDoAlcanceDeDoubleDevolveOPadrao)
{
    const SeparadorDecimalTeste separador(u',');
    // 1e400 exceeds double's limit of about 1.8e308 but fits an 80-bit long double, so this covers
    // a range that the 6000 nines above do not.
    EXPECT_EQ(TextoParaNumero(QStringLiteral("1") + QString(400, u'0'), 3.0), 3.0);
}

} // namespace
