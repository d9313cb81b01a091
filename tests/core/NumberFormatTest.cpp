// Numbers as text: patterns of the label and station formats, the general form, and reading
// numbers back, under both decimal separators.
#include "ConfiguracaoFormatoTeste.h"
#include "EConvertError.h"
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasoPadrao {
    const char* nome;
    const char* padrao;
    double valor;
    const char* esperado; // with "," as the decimal and "." as the thousands separator
};

// Patterns under "," and "."; each case's name tells the rule it holds.
TEST(FormatFloat, padroesDoSistema)
{
    ConfiguracaoFormatoTeste formato(u',', u'.');
    // Rounding works on the decimal digits: 2.675 is stored slightly below that value, and
    // rounding the binary number would give 2,67 instead of 2,68. Only 15 significant digits
    // count, so 123456789012345678 keeps 123456789012346 and is filled up with zeros. Sections
    // split by ";" serve positive, negative and zero values; the negative one brings its own
    // marks, so -5 with "(0)" gets no minus sign.
    const CasoPadrao casos[] = {
        {"numero de caixa com zeros a esquerda", "00000000", 42, "00000042"},
        {"mais digitos que o padrao", "000", 123456, "123456"},
        {"arredonda o inteiro", "000", 7.5, "008"},
        {"vai um que cria digito", "000", 999.6, "1000"},
        {"milhar e decimais", "#,##0.00", 1234567.891, "1.234.567,89"},
        {"milhar com vai um", "#,##0", 999999.5, "1.000.000"},
        {"zero minimo antes da virgula", "#,##0.00", 0.5, "0,50"},
        {"negativo leva sinal", "#,##0.00", -1234.5, "-1.234,50"},
        {"negativo que arredonda a zero fica sem sinal", "0.00", -0.001, "0,00"},
        {"peso com literal", "0.000 Kg", 12.3456, "12,346 Kg"},
        {"peso zero", "0.000 Kg", 0, "0,000 Kg"},
        {"arredonda no decimal e nao no binario", "#####0.00", 2.675, "2,68"},
        {"1,005 sobe", "#####0.00", 1.005, "1,01"},
        {"cerquilhas somem", "#####0.00", 3.1, "3,10"},
        {"decimais opcionais", "0.##", 1.5, "1,5"},
        {"sem decimais sem virgula", "0.##", 1, "1"},
        {"sem inteiro obrigatorio", "#.##", 0.5, ",5"},
        {"literal entre aspas", "\"R$ \"#,##0.00", 10, "R$ 10,00"},
        {"literal com apostrofo e ponto dentro", "'v.'0", 3, "v.3"},
        {"secao negativa", "0;(0);zero", -5, "(5)"},
        {"secao zero", "0;(0);zero", 0, "zero"},
        {"secao positiva", "0;(0);zero", 5, "5"},
        {"padrao vazio e a forma geral", "", 1.25, "1,25"},
        {"alem de 15 digitos significativos", "0", 123456789012345678.0, "123456789012346000"},
    };
    for (const CasoPadrao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(formatFloat(QString::fromUtf8(caso.padrao), caso.valor), QString::fromUtf8(caso.esperado));
    }
}

// The "," and "." of a pattern are only placeholders; the characters written come from the process
// settings.
TEST(FormatFloat, separadoresSaoOsDoProcesso)
{
    ConfiguracaoFormatoTeste formato(u'.', u',');
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatFloat(QStringLiteral("0.000 Kg"), 1.5), QStringLiteral("1.500 Kg"));

    // A null character as the thousands separator turns grouping off even where the pattern asks
    // for it. This guard is destroyed before the first one, so the settings unwind in the right
    // order.
    ConfiguracaoFormatoTeste semMilhar(u',', QChar());
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1234,50"));
}

TEST(FloatToStr, formaGeral)
{
    ConfiguracaoFormatoTeste formato(u',', u'.');
    struct Caso {
        double valor;
        const char* esperado;
    };
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and reads
    // "0,3". The exponent form begins at 1E15, where the whole part would need a sixteenth digit,
    // and for small numbers below 0.00001, which itself is still written out.
    const Caso casos[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-0.25, "-0,25"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1,5E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        EXPECT_EQ(floatToStr(caso.valor), QString::fromLatin1(caso.esperado));
    }
    // Widened to double, 1.1f is about 1.10000002384186, and 15 digits would show that tail; seven
    // digits cut it off.
    EXPECT_EQ(floatToStr(1.1f, 7), QStringLiteral("1,1")) << "single precision shows its own digits";
}

TEST(StrToFloat, leComOSeparadorDoProcesso)
{
    ConfiguracaoFormatoTeste formato(u',', u'.');
    // Blanks around the number are accepted, but not between sign and digits, as "- 1" below
    // shows.
    EXPECT_EQ(strToFloat(QStringLiteral(" 12,5 ")), 12.5);
    EXPECT_EQ(strToFloat(QStringLiteral("-1e3")), -1000);
    EXPECT_EQ(strToFloat(QStringLiteral("+7")), 7);
    // Reading is stricter than writing: the thousands separator is refused, so "1.234,5" fails
    // although formatFloat can produce it, and "12.5" fails because the decimal separator here is
    // ",".
    for (const char* invalido : {"", "abc", "12.5", "1.234,5", "1e", ",", "3x", "- 1"}) {
        SCOPED_TRACE(invalido);
        // A value none of the texts could give, so any write to it shows.
        double valor = 99;
        EXPECT_FALSE(tryStrToFloat(QString::fromLatin1(invalido), valor));
        EXPECT_EQ(valor, 99) << "a failed read leaves the value alone";
    }
    // Written out instead of using EXPECT_THROW because the message is checked too; FAIL() catches
    // the case where nothing is thrown.
    try {
        strToFloat(QStringLiteral("abc"));
        FAIL() << "abc was read as a number";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' não é um valor numérico válido"));
    }
}

} // namespace
