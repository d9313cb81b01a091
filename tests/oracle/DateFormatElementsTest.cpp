// Date format elements and date languages, with the results Oracle documents for them
// (SQL Language Reference, "Datetime Format Elements", "Format Model Modifiers" and
// "String-to-Date Conversion Rules"). D counts from Sunday, as the territory BRAZIL does.
#include "DateFormatModels.h"

#include "FormatModelTesting.h"
#include "NomeCasoTeste.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace oracle;

namespace {

NlsSettings inLanguage(DateLanguage language)
{
    NlsSettings nls;
    nls.dateLanguage = language;
    return nls;
}

const NlsSettings kAmerican = inLanguage(DateLanguage::American);
const NlsSettings kBrazilian = inLanguage(DateLanguage::BrazilianPortuguese);

const double kFriday = dayCount(2024, 3, 15, 14, 5, 9);  // day 75 of a leap year
const double kSaturday = dayCount(2024, 3, 16);
const double kNewYear2021 = dayCount(2021, 1, 1, 0, 0, 9); // a Friday in ISO week 53 of 2020
const double kMonday = dayCount(2024, 12, 30);              // in ISO week 1 of 2025
const double kWednesday = dayCount(2023, 9, 20);

struct FormatCase {
    double days;
    const char* model;
    const NlsSettings* nls;
    const char* expected;
};

class DateElementFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DateElementFormatTest, WritesWhatOracleWrites)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatDate(c.days, c.model, *c.nls), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    NumberElements, DateElementFormatTest,
    testing::Values(FormatCase{kFriday, "DDD", &kAmerican, "075"}, FormatCase{kFriday, "YYDDD", &kAmerican, "24075"},
                    FormatCase{kFriday, "fmDDD", &kAmerican, "75"}, FormatCase{kFriday, "D", &kAmerican, "6"},
                    FormatCase{kSaturday, "D", &kAmerican, "7"}, FormatCase{kMonday, "D", &kAmerican, "2"},
                    FormatCase{kFriday, "W", &kAmerican, "3"}, FormatCase{kMonday, "W", &kAmerican, "5"},
                    FormatCase{kFriday, "WW", &kAmerican, "11"}, FormatCase{kMonday, "WW", &kAmerican, "53"},
                    FormatCase{kNewYear2021, "YYYY-WW", &kAmerican, "2021-01"},
                    FormatCase{kNewYear2021, "IYYY-IW", &kAmerican, "2020-53"},
                    FormatCase{kNewYear2021, "IY I", &kAmerican, "20 0"},
                    FormatCase{kMonday, "IYYY-IW DDD", &kAmerican, "2025-01 365"},
                    FormatCase{kFriday, "Q", &kAmerican, "1"}, FormatCase{kMonday, "q", &kAmerican, "4"},
                    FormatCase{kFriday, "J", &kAmerican, "2460385"},
                    FormatCase{kNewYear2021, "J", &kAmerican, "2459216"},
                    FormatCase{kFriday, "SSSSS", &kAmerican, "50709"},
                    FormatCase{kNewYear2021, "SSSSS", &kAmerican, "00009"},
                    FormatCase{kNewYear2021, "FMSSSSS", &kAmerican, "9"},
                    FormatCase{kFriday, "Y YY YYY YYYY", &kAmerican, "4 24 024 2024"},
                    FormatCase{kFriday, "FXDD/MM/YYYY", &kAmerican, "15/03/2024"}),
    [](const testing::TestParamInfo<FormatCase>& c) { return NomeCasoTeste(c.index, c.param.model); });

INSTANTIATE_TEST_SUITE_P(
    AmericanNames, DateElementFormatTest,
    testing::Values(FormatCase{kFriday, "DY", &kAmerican, "FRI"}, FormatCase{kFriday, "Dy", &kAmerican, "Fri"},
                    FormatCase{kFriday, "dy", &kAmerican, "fri"}, FormatCase{kFriday, "DAY", &kAmerican, "FRIDAY   "},
                    FormatCase{kFriday, "Day", &kAmerican, "Friday   "},
                    FormatCase{kFriday, "fmDay", &kAmerican, "Friday"},
                    FormatCase{kWednesday, "DAY", &kAmerican, "WEDNESDAY"},
                    FormatCase{kFriday, "MON", &kAmerican, "MAR"}, FormatCase{kFriday, "Mon", &kAmerican, "Mar"},
                    FormatCase{kFriday, "mon", &kAmerican, "mar"},
                    FormatCase{kFriday, "MONTH", &kAmerican, "MARCH    "},
                    FormatCase{kWednesday, "Month", &kAmerican, "September"},
                    FormatCase{kFriday, "Month DD, YYYY", &kAmerican, "March     15, 2024"},
                    FormatCase{kFriday, "fmMonth DD, YYYY", &kAmerican, "March 15, 2024"},
                    FormatCase{kNewYear2021, "fmDD fmMonth", &kAmerican, "1 January  "},
                    FormatCase{kNewYear2021, "fmMonth fmDD", &kAmerican, "January 01"},
                    FormatCase{kFriday, "DD-MON-YYYY HH24:MI:SS", &kAmerican, "15-MAR-2024 14:05:09"}),
    [](const testing::TestParamInfo<FormatCase>& c) { return NomeCasoTeste(c.index, c.param.model); });

INSTANTIATE_TEST_SUITE_P(
    BrazilianNames, DateElementFormatTest,
    testing::Values(FormatCase{kFriday, "DY", &kBrazilian, "SEX"},
                    FormatCase{kFriday, "DAY", &kBrazilian, "SEXTA-FEIRA  "},
                    FormatCase{kFriday, "Day", &kBrazilian, "Sexta-Feira  "},
                    FormatCase{kMonday, "fmDAY", &kBrazilian, "SEGUNDA-FEIRA"},
                    FormatCase{kMonday, "DAY", &kBrazilian, "SEGUNDA-FEIRA"},
                    FormatCase{kWednesday, "day", &kBrazilian, "quarta-feira "},
                    FormatCase{kSaturday, "DY", &kBrazilian, "SÁB"}, FormatCase{kSaturday, "Dy", &kBrazilian, "Sáb"},
                    FormatCase{kSaturday, "dy", &kBrazilian, "sáb"},
                    FormatCase{kFriday, "MONTH", &kBrazilian, "MARÇO    "},
                    FormatCase{kFriday, "month", &kBrazilian, "março    "},
                    FormatCase{kWednesday, "MONTH", &kBrazilian, "SETEMBRO "},
                    FormatCase{kFriday, "Mon", &kBrazilian, "Mar"},
                    FormatCase{kNewYear2021, "MON", &kBrazilian, "JAN"},
                    FormatCase{kFriday, "DD \"de\" fmMonth \"de\" YYYY", &kBrazilian, "15 de Março de 2024"}),
    [](const testing::TestParamInfo<FormatCase>& c) { return NomeCasoTeste(c.index, c.param.model); });

struct ParseCase {
    const char* text;
    const char* model;
    const NlsSettings* nls;
    double expected;
};

class DateElementParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(DateElementParseTest, ReadsWhatOracleReads)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(civilText(parseDate(c.text, c.model, *c.nls)), civilText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DateElementParseTest,
    testing::Values(ParseCase{"15-MAR-2024", "DD-MON-YYYY", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"15-march-2024", "DD-MON-YYYY", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"15 Mar 2024", "DD MONTH YYYY", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"Friday, 15 March 2024", "Day, DD Month YYYY", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"fri 15/03/2024", "DY DD/MM/YYYY", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"15/ JAN /1998", "DD-MON-YYYY", &kAmerican, dayCount(1998, 1, 15)},
                    ParseCase{"15 de março de 2024", "DD \"de\" MONTH \"de\" YYYY", &kBrazilian,
                              dayCount(2024, 3, 15)},
                    ParseCase{"SEXTA-FEIRA, 15/03/2024", "DAY, DD/MM/YYYY", &kBrazilian, dayCount(2024, 3, 15)},
                    ParseCase{"sáb 16/03/2024", "DY DD/MM/YYYY", &kBrazilian, dayCount(2024, 3, 16)},
                    ParseCase{"15-fev-2024", "DD-MON-YYYY", &kBrazilian, dayCount(2024, 2, 15)}),
    [](const testing::TestParamInfo<ParseCase>& c) { return NomeCasoTeste(c.index, c.param.text); });

INSTANTIATE_TEST_SUITE_P(
    Numbers, DateElementParseTest,
    testing::Values(ParseCase{"2024075", "YYYYDDD", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"2024366", "YYYYDDD", &kAmerican, dayCount(2024, 12, 31)},
                    ParseCase{"2460385", "J", &kAmerican, dayCount(2024, 3, 15)},
                    ParseCase{"2460385 50709", "J SSSSS", &kAmerican, dayCount(2024, 3, 15, 14, 5, 9)},
                    ParseCase{"15/03/2024 50709", "DD/MM/YYYY SSSSS", &kAmerican, dayCount(2024, 3, 15, 14, 5, 9)},
                    ParseCase{"6 15/03/2024", "D DD/MM/YYYY", &kAmerican, dayCount(2024, 3, 15)}),
    [](const testing::TestParamInfo<ParseCase>& c) { return NomeCasoTeste(c.index, c.param.text); });

INSTANTIATE_TEST_SUITE_P(
    FormatExact, DateElementParseTest,
    testing::Values(ParseCase{"15-JAN-1998", "FXDD-MON-YYYY", &kAmerican, dayCount(1998, 1, 15)},
                    ParseCase{"01-JAN-1998", "FXDD-MON-YYYY", &kAmerican, dayCount(1998, 1, 1)},
                    ParseCase{"1-JAN-1998", "FXFMDD-MON-YYYY", &kAmerican, dayCount(1998, 1, 1)},
                    ParseCase{"15-03-2024 14:05", "FXDD-MM-YYYY HH24:MI", &kAmerican, dayCount(2024, 3, 15, 14, 5)}),
    [](const testing::TestParamInfo<ParseCase>& c) { return NomeCasoTeste(c.index, c.param.text); });

TEST(DateElements, ShortYearsTakeTheCurrentYearsOtherDigits)
{
    const int year = fromDayCount(localNowDayCount()).year;
    EXPECT_EQ(civilText(parseDate("24032", "YYDDD", kAmerican)), civilText(dayCount(year / 100 * 100 + 24, 2, 1)));
    EXPECT_EQ(civilText(parseDate("4032", "YDDD", kAmerican)), civilText(dayCount(year / 10 * 10 + 4, 2, 1)));
    EXPECT_EQ(civilText(parseDate("124/032", "YYY/DDD", kAmerican)),
              civilText(dayCount(year / 1000 * 1000 + 124, 2, 1)));
}

struct ErrorCase {
    const char* text;
    const char* model;
    const NlsSettings* nls;
    int code;
};

class DateElementErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(DateElementErrorTest, RaisesOraclesError)
{
    const ErrorCase& c = GetParam();
    EXPECT_EQ(oraCodeOf([&] { parseDate(c.text, c.model, *c.nls); }), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    BadText, DateElementErrorTest,
    testing::Values(ErrorCase{"15-FEV-2024", "DD-MON-YYYY", &kAmerican, 1843},
                    ErrorCase{"15-FEB-2024", "DD-MON-YYYY", &kBrazilian, 1843},
                    ErrorCase{"15-03-2024", "DD-MON-YYYY", &kAmerican, 1843},
                    ErrorCase{"Fryday 15/03/2024", "DAY DD/MM/YYYY", &kAmerican, 1846},
                    ErrorCase{"8 15/03/2024", "D DD/MM/YYYY", &kAmerican, 1846},
                    ErrorCase{"Monday 15/03/2024", "DAY DD/MM/YYYY", &kAmerican, 1835},
                    ErrorCase{"15/JAN/1998", "FXDD-MON-YYYY", &kAmerican, 1861},
                    ErrorCase{"1-JAN-1998", "FXDD-MON-YYYY", &kAmerican, 1862},
                    ErrorCase{"15-JAN", "FXDD-MON-YYYY", &kAmerican, 1840},
                    ErrorCase{"2023366", "YYYYDDD", &kAmerican, 1848},
                    ErrorCase{"2024000", "YYYYDDD", &kAmerican, 1848},
                    ErrorCase{"0", "J", &kAmerican, 1854},
                    ErrorCase{"2460385 16/03/2024", "J DD/MM/YYYY", &kAmerican, 1834},
                    ErrorCase{"86400", "SSSSS", &kAmerican, 1853},
                    ErrorCase{"10 50709", "HH24 SSSSS", &kAmerican, 1836},
                    ErrorCase{"xx", "DDD", &kAmerican, 1858},
                    ErrorCase{"15-MAR-2024 x", "DD-MON-YYYY", &kAmerican, 1830}),
    [](const testing::TestParamInfo<ErrorCase>& c) { return NomeCasoTeste(c.index, c.param.text); });

INSTANTIATE_TEST_SUITE_P(
    BadModels, DateElementErrorTest,
    testing::Values(ErrorCase{"1", "Q", &kAmerican, 1820}, ErrorCase{"3", "W", &kAmerican, 1820},
                    ErrorCase{"11", "WW", &kAmerican, 1820}, ErrorCase{"11", "IW", &kAmerican, 1820},
                    ErrorCase{"2024", "IYYY", &kAmerican, 1820},
                    ErrorCase{"15/03/2024 K", "DD/MM/YYYY K", &kAmerican, 1821},
                    ErrorCase{"15 15", "DD DD", &kAmerican, 1810},
                    ErrorCase{"2024 24", "YYYY RR", &kAmerican, 1812},
                    ErrorCase{"10 10", "HH HH24", &kAmerican, 1813},
                    ErrorCase{"03 MAR", "MM MON", &kAmerican, 1816},
                    ErrorCase{"FRI 6", "DY D", &kAmerican, 1817},
                    ErrorCase{"10 PM", "HH24 AM", &kAmerican, 1818},
                    ErrorCase{"2460385 075", "J DDD", &kAmerican, 1811}),
    [](const testing::TestParamInfo<ErrorCase>& c) { return NomeCasoTeste(c.index, c.param.text); });

TEST(DateElements, FormattingRejectsUnknownLetters)
{
    EXPECT_EQ(oraCodeOf([] { formatDate(kFriday, "DD/MM/YYYY K", kAmerican); }), 1821);
    EXPECT_EQ(oraCodeOf([] { formatDate(kFriday, "DD \"open", kAmerican); }), 1821);
}

TEST(DateElements, NewElementsMakeDateModels)
{
    for (const char* model : {"YYDDD", "Dy", "J", "SSSSS", "IYYY-IW", "fmMonth", "Q"}) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(isDateFormatModel(model));
    }
}

TEST(DateLanguages, AreNamedAsOracleNamesThem)
{
    const struct {
        const char* name;
        std::optional<DateLanguage> language;
    } cases[] = {
        {"AMERICAN", DateLanguage::American},
        {"english", DateLanguage::English},
        {" Brazilian Portuguese ", DateLanguage::BrazilianPortuguese},
        {"PORTUGUESE", DateLanguage::Portuguese},
        {"BRAZILIAN", std::nullopt},
        {"KLINGON", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateLanguageNamed(c.name), c.language);
    }
}

TEST(DateLanguages, EnglishAndPortugueseShareTheirSiblingsNames)
{
    const NlsSettings english = inLanguage(DateLanguage::English);
    const NlsSettings portuguese = inLanguage(DateLanguage::Portuguese);
    EXPECT_EQ(formatDate(kSaturday, "Day Month", english), "Saturday  March    ");
    EXPECT_EQ(formatDate(kSaturday, "Day Month", portuguese), "Sábado" + std::string(8, ' ') + "Março    ");
}

} // namespace
