// Process format settings: what a locale gives, and that readers on other threads never see
// half of a write.
#include "FormatSettings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <atomic>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct CasoLocale {
    const char* nome;
    const char* locale;
    FormatSettings::Values esperado;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const CasoLocale& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// The short date is the same in every row although en_US writes the month first: only the
// separators and the long time follow the locale.
const std::vector<CasoLocale> casosLocale = {
    {"PortuguesBrasil", "pt_BR", {u',', u'.', "dd/mm/yyyy", "hh:nn:ss"}},
    {"InglesEstadosUnidos", "en_US", {u'.', u',', "dd/mm/yyyy", "h:nn:ss AM/PM"}},
    // Quoted literals pass unchanged; the separator is a narrow no-break space.
    {"FrancesSuica", "fr_CH", {u',', QChar(0x202F), "dd/mm/yyyy", "hh.nn:ss 'h'"}},
};

class FormatSettingsDeLocale : public testing::TestWithParam<CasoLocale> {};

TEST_P(FormatSettingsDeLocale, separadoresEHoraDoLocaleDataFixa)
{
    const CasoLocale& caso = GetParam();
    const FormatSettings::Values valores = FormatSettings::fromLocale(QLocale(QString::fromLatin1(caso.locale)));
    // Field by field, so that a failure tells which setting is wrong.
    EXPECT_EQ(valores.decimalSeparator, caso.esperado.decimalSeparator);
    EXPECT_EQ(valores.thousandSeparator, caso.esperado.thousandSeparator);
    EXPECT_EQ(valores.shortDateFormat, caso.esperado.shortDateFormat);
    EXPECT_EQ(valores.longTimeFormat, caso.esperado.longTimeFormat);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Casos, FormatSettingsDeLocale, testing::ValuesIn(casosLocale),
                         [](const testing::TestParamInfo<CasoLocale>& parametro) { return parametro.param.nome; });

TEST(FormatSettings, leitoresEmOutrasThreadsVeemEscritasInteiras)
{
    FormatSettings settings;
    // The two sets differ in all four fields, so any mixture of them equals neither.
    const FormatSettings::Values virgula{u',', u'.', "dd/mm/yyyy", "hh:nn:ss"};
    const FormatSettings::Values ponto{u'.', u',', "mm/dd/yyyy", "h:nn:ss AM/PM"};
    // Set before the readers start; otherwise one could read the initial values and count them as
    // a mixture.
    settings.setValues(virgula);

    std::atomic<bool> fim = false;
    std::atomic<int> misturas = 0;
    std::vector<std::thread> leitores;
    for (int i = 0; i < 3; ++i) {
        leitores.emplace_back([&] {
            while (!fim) {
                // Each pass takes its own copy, so both comparisons look at one and the same read.
                const FormatSettings::Values lidos = settings.values();
                if (lidos != virgula && lidos != ponto)
                    ++misturas;
            }
        });
    }
    // Every write switches to the other set, beginning with virgula, so there is no run of equal
    // writes in which a torn read would go unnoticed.
    for (int i = 0; i < 20000; ++i)
        settings.setValues(i % 2 ? ponto : virgula);
    // The readers loop until this is set, so it must come before the joins, or they would wait
    // forever. The joins in turn must precede the check and the end of the locals the threads use.
    fim = true;
    for (std::thread& leitor : leitores)
        leitor.join();

    EXPECT_EQ(misturas, 0);
}

} // namespace
