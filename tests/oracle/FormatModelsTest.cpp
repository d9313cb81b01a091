#include "DateFormatModels.h"
#include "NumberFormatModels.h"

#include "FormatModelTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace oracle;

namespace {

const NlsSettings kDotDecimal{};
const NlsSettings kCommaDecimal{',', '.', "DD/MM/YYYY HH24:MI:SS"};

struct NumberFormatCase {
    const char* name;
    double value;
    const char* model;
    const NlsSettings* nls;
    const char* expected;
};

class FormatNumberTest : public testing::TestWithParam<NumberFormatCase> {};

TEST_P(FormatNumberTest, LaysOutLikeOracle)
{
    const NumberFormatCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.model, *c.nls), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FormatModels, FormatNumberTest,
    testing::Values(
        NumberFormatCase{"GroupedFillMode", 1234.5, "FM9G990D00", &kDotDecimal, "1,234.50"},
        NumberFormatCase{"GroupedCommaDecimal", 1234.5, "FM9G990D00", &kCommaDecimal, "1.234,50"},
        NumberFormatCase{"LiteralPointIgnoresNls", 1234.5, "FM9,990.00", &kCommaDecimal, "1,234.50"},
        NumberFormatCase{"ThreeDecimalsCommaDecimal", 1234.5, "FM999G990D000", &kCommaDecimal, "1.234,500"},
        NumberFormatCase{"PaddedToWidthPlusSign", 1234.5, "9990D00", &kDotDecimal, " 1234.50"},
        NumberFormatCase{"ZeroElementKeepsUnitZero", 0.5, "9990D00", &kDotDecimal, "    0.50"},
        NumberFormatCase{"NinesDropUnitZero", 0.5, "999D99", &kDotDecimal, "    .50"},
        NumberFormatCase{"ZeroWithDecimalsShowsNoUnitDigit", 0, "99.99", &kDotDecimal, "   .00"},
        NumberFormatCase{"ZeroIntegerModelShowsZero", 0, "999", &kDotDecimal, "   0"},
        NumberFormatCase{"FillModeZeroKeepsOneDigit", 0, "FM999D99", &kDotDecimal, "0."},
        NumberFormatCase{"FillModeDropsTrailingNineZeros", 1.5, "FM999D99", &kDotDecimal, "1.5"},
        NumberFormatCase{"FillModeKeepsPointOfWholeNumber", 1, "FM999D99", &kDotDecimal, "1."},
        NumberFormatCase{"FillModeStopsAtZeroElement", 123.0, "FM999.009", &kDotDecimal, "123.00"},
        NumberFormatCase{"FillModeTrimsPastZeroElement", 123.45, "FM999.009", &kDotDecimal, "123.45"},
        NumberFormatCase{"NegativeSignBeforePoint", -0.2, "99.99", &kDotDecimal, "  -.20"},
        NumberFormatCase{"NegativeSignBeforeZero", -0.2, "90.99", &kDotDecimal, " -0.20"},
        NumberFormatCase{"NegativeUsesSignPosition", -123.456, "999.999", &kDotDecimal, "-123.456"},
        NumberFormatCase{"NegativeFillMode", -1234.5, "FM9G990D00", &kDotDecimal, "-1,234.50"},
        NumberFormatCase{"LeadingZeros", 12, "000000", &kDotDecimal, " 000012"},
        NumberFormatCase{"LeadingZerosFillMode", 12, "FM000000", &kDotDecimal, "000012"},
        NumberFormatCase{"LeadingGroupBlanked", 5, "9G999", &kDotDecimal, "     5"},
        NumberFormatCase{"SeveralGroups", 1234567.891, "FM999G999G990D000", &kDotDecimal, "1,234,567.891"},
        NumberFormatCase{"DecimalHalfRoundsUp", 2.675, "FM990D00", &kDotDecimal, "2.68"},
        NumberFormatCase{"NegativeHalfRoundsAway", -1.005, "FM990D00", &kDotDecimal, "-1.01"},
        NumberFormatCase{"RoundsToWholeNumber", 1.5, "FM9", &kDotDecimal, "2"},
        NumberFormatCase{"NoNegativeZero", -0.001, "FM990D00", &kDotDecimal, "0.00"},
        NumberFormatCase{"OverflowIsHashes", 12345, "999", &kDotDecimal, "####"},
        NumberFormatCase{"OverflowCountsGroupsNotFm", 12345, "FM9G999", &kDotDecimal, "######"},
        NumberFormatCase{"RoundingCarryOverflows", 999.996, "990D00", &kDotDecimal, "#######"},
        NumberFormatCase{"InfinityOverflows", INFINITY, "9999", &kDotDecimal, "#####"}),
    [](const testing::TestParamInfo<NumberFormatCase>& c) { return std::string(c.param.name); });

TEST(FormatModels, RejectsNumberModelsItCannotRead)
{
    for (const char* model : {"99X", "9D9D9", "9D9G9", "FM", "", "DD/MM"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(oraCodeOf([&] { formatNumber(1, model, kDotDecimal); }), 1481);
    }
}

TEST(FormatModels, NumberToTextIsOraclesShortestForm)
{
    const struct {
        double value;
        const NlsSettings* nls;
        const char* expected;
    } cases[] = {
        {0.5, &kDotDecimal, ".5"},
        {-0.5, &kDotDecimal, "-.5"},
        {100, &kDotDecimal, "100"},
        {1234.5, &kCommaDecimal, "1234,5"},
        {0.1 + 0.2, &kDotDecimal, ".3"},
        {1.0 / 3, &kDotDecimal, ".333333333333333"},
        {1e20, &kDotDecimal, "100000000000000000000"},
        {1e-5, &kDotDecimal, ".00001"},
        {123456789012345678.0, &kDotDecimal, "123456789012346000"},
        {1e50, &kDotDecimal, "1E+50"},
        {-1.5e-45, &kCommaDecimal, "-1,5E-45"},
        {-0.0, &kDotDecimal, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(numberToText(c.value, *c.nls), c.expected);
    }
}

TEST(FormatModels, ParseNumberAcceptsOraclesPlainForms)
{
    const struct {
        const char* text;
        const NlsSettings* nls;
        double expected;
    } cases[] = {
        {" 12.5 ", &kDotDecimal, 12.5}, {"-.5", &kDotDecimal, -0.5},  {"+3", &kDotDecimal, 3},
        {"5.", &kDotDecimal, 5},        {"1E3", &kDotDecimal, 1000},  {"1.5e-2", &kDotDecimal, 0.015},
        {"12,5", &kCommaDecimal, 12.5}, {"1e-999", &kDotDecimal, 0},  {"0.1", &kDotDecimal, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text, *c.nls), c.expected);
    }
}

TEST(FormatModels, ParseNumberRejectsOtherText)
{
    const struct {
        const char* text;
        const NlsSettings* nls;
        int code;
    } cases[] = {
        {"12.5", &kCommaDecimal, 1722}, {"1,234", &kDotDecimal, 1722}, {"abc", &kDotDecimal, 1722},
        {"", &kDotDecimal, 1722},       {"-", &kDotDecimal, 1722},     {"1e", &kDotDecimal, 1722},
        {"1 2", &kDotDecimal, 1722},    {"--1", &kDotDecimal, 1722},   {"1e999", &kDotDecimal, 1426},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(oraCodeOf([&] { parseNumber(c.text, *c.nls); }), c.code);
    }
}

TEST(FormatModels, ParseNumberWithModelFollowsTheLayout)
{
    const struct {
        const char* text;
        const char* model;
        const NlsSettings* nls;
        std::optional<double> expected; // nullopt: ORA-01722
    } cases[] = {
        {"1,234.50", "9G999D99", &kDotDecimal, 1234.5},
        {"1.234,5", "9G999D99", &kCommaDecimal, 1234.5},
        {"1234.5", "9G999D99", &kDotDecimal, 1234.5},
        {" -12 ", "999", &kDotDecimal, -12},
        {"000012", "000000", &kDotDecimal, 12},
        {"12,34.5", "9G999D99", &kDotDecimal, std::nullopt},
        {"12345", "9999", &kDotDecimal, std::nullopt},
        {"1.234", "9D99", &kDotDecimal, std::nullopt},
        {"1.5", "99", &kDotDecimal, std::nullopt},
        {"1,5", "9D9", &kDotDecimal, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.model);
        if (c.expected)
            EXPECT_EQ(parseNumber(c.text, c.model, *c.nls), *c.expected);
        else
            EXPECT_EQ(oraCodeOf([&] { parseNumber(c.text, c.model, *c.nls); }), 1722);
    }
}

TEST(FormatModels, DecimalRoundingIgnoresBinaryNoise)
{
    const struct {
        double value;
        int decimals;
        double rounded;
        double truncated;
    } cases[] = {
        {2.675, 2, 2.68, 2.67},  {1.005, 2, 1.01, 1.0},     {1.13, 2, 1.13, 1.13},     {-2.5, 0, -3, -2},
        {1250, -2, 1300, 1200},  {1234.5678, -2, 1200, 1200}, {0.5, 0, 1, 0},          {-0.004, 2, 0, 0},
        {1e300, 2, 1e300, 1e300}, {0.1 + 0.2, 16, 0.3, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.decimals));
        EXPECT_EQ(roundToDecimals(c.value, c.decimals), c.rounded);
        EXPECT_EQ(truncateToDecimals(c.value, c.decimals), c.truncated);
    }
    EXPECT_EQ(decimalNormalized((0.1 + 0.2) * 10), 3.0);
}

TEST(FormatModels, FormatDateWritesEachElement)
{
    const double afternoon = dayCount(2026, 12, 15, 14, 5, 9);
    const double earlyJanuary = dayCount(2026, 1, 5, 0, 30, 0);
    const struct {
        double days;
        const char* model;
        const char* expected;
    } cases[] = {
        {afternoon, "DD/MM/YYYY", "15/12/2026"},
        {afternoon, "DD/MM/YY", "15/12/26"},
        {afternoon, "HH24:MI", "14:05"},
        {afternoon, "DD/MM/YYYY HH24:MI:SS", "15/12/2026 14:05:09"},
        {afternoon, "DDMMYYYY", "15122026"},
        {afternoon, "dd.mm.rrrr", "15.12.2026"},
        {afternoon, "HH12:MI AM", "02:05 PM"},
        {afternoon, "hh:mi p.m.", "02:05 p.m."},
        {earlyJanuary, "HH:MI A.M.", "12:30 A.M."},
        {earlyJanuary, "FMDD/MM/YYYY", "5/1/2026"},
        {afternoon, "YYYY-MM-DD\"T\"HH24:MI", "2026-12-15T14:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(formatDate(c.days, c.model, kDotDecimal), c.expected);
    }
    EXPECT_EQ(oraCodeOf([&] { formatDate(afternoon, "DD/XX/YYYY", kDotDecimal); }), 1821);
    EXPECT_EQ(oraCodeOf([&] { formatDate(1e9, "DD/MM/YYYY", kDotDecimal); }), 1841);
    EXPECT_EQ(oraCodeOf([&] { formatDate(NAN, "DD/MM/YYYY", kDotDecimal); }), 1841);
}

TEST(FormatModels, ParseDateIsLenientLikeOracle)
{
    const struct {
        const char* text;
        const char* model;
        double expected;
    } cases[] = {
        {"15/12/2026", "DD/MM/YYYY HH24:MI:SS", dayCount(2026, 12, 15)},
        {"15/12/2026 14:05:09", "DD/MM/YYYY HH24:MI:SS", dayCount(2026, 12, 15, 14, 5, 9)},
        {"15/12/2026 14:05", "DD/MM/YYYY HH24:MI:SS", dayCount(2026, 12, 15, 14, 5)},
        {"1/2/2026", "DD/MM/YYYY", dayCount(2026, 2, 1)},
        {"15-12-2026", "DD/MM/YYYY", dayCount(2026, 12, 15)},
        {" 15/12/2026 ", "DD/MM/YYYY", dayCount(2026, 12, 15)},
        {"15122026", "DDMMYYYY", dayCount(2026, 12, 15)},
        {"15122026 ", "DDMMYYYYHH24MI", dayCount(2026, 12, 15)},
        {"15/12/26", "DD/MM/YY", dayCount(2026, 12, 15)},
        {"15/12/95", "DD/MM/RR", dayCount(1995, 12, 15)},
        {"15/12/95", "DD/MM/RRRR", dayCount(1995, 12, 15)},
        {"29/02/2024", "dd/mm/yyyy", dayCount(2024, 2, 29)},
        {"15/12/2026 02:05 pm", "DD/MM/YYYY HH:MI AM", dayCount(2026, 12, 15, 14, 5)},
        {"15/12/2026 12:05 AM", "DD/MM/YYYY HH12:MI A.M.", dayCount(2026, 12, 15, 0, 5)},
        {"2026-12-15T10:30", "YYYY-MM-DD\"T\"HH24:MI", dayCount(2026, 12, 15, 10, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.model);
        EXPECT_EQ(civilText(parseDate(c.text, c.model, kDotDecimal)), civilText(c.expected));
    }
}

TEST(FormatModels, ParseDateDefaultsMissingYearAndMonthToNow)
{
    const CivilTime now = fromDayCount(localNowDayCount());
    const CivilTime parsed = fromDayCount(parseDate("10:30", "HH24:MI", kDotDecimal));
    EXPECT_EQ(parsed.year, now.year);
    EXPECT_EQ(parsed.month, now.month);
    EXPECT_EQ(parsed.day, 1);
    EXPECT_EQ(parsed.hour, 10);
    EXPECT_EQ(parsed.minute, 30);
}

TEST(FormatModels, ParseDateRaisesOraclesErrors)
{
    const struct {
        const char* text;
        const char* model;
        int code;
    } cases[] = {
        {"31/02/2026", "DD/MM/YYYY", 1839},         {"29/02/2025", "DD/MM/YYYY", 1839},
        {"32/01/2026", "DD/MM/YYYY", 1847},         {"00/01/2026", "DD/MM/YYYY", 1847},
        {"15/13/2026", "DD/MM/YYYY", 1843},         {"ab/12/2026", "DD/MM/YYYY", 1858},
        {"15/12/2026 25:00", "DD/MM/YYYY HH24:MI", 1850}, {"15/12/2026 13:00", "DD/MM/YYYY HH:MI", 1849},
        {"15/12/2026 10:60", "DD/MM/YYYY HH24:MI", 1851}, {"15/12/2026 10:00:61", "DD/MM/YYYY HH24:MI:SS", 1852},
        {"15/12/2026x", "DD/MM/YYYY", 1830},        {"15/12/0000", "DD/MM/YYYY", 1841},
        {"2026-12-15 10:30", "YYYY-MM-DD\"T\"HH24:MI", 1861}, {"10:30 XM", "HH:MI AM", 1855},
        {"15/12/2026", "DD/MON/YYYY", 1843}, {"15/12/2026", "DD/MM/KKKK", 1821},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.model);
        EXPECT_EQ(oraCodeOf([&] { parseDate(c.text, c.model, kDotDecimal); }), c.code);
    }
}

TEST(FormatModels, DateModelsAreToldFromNumberModels)
{
    for (const char* model : {"DD/MM/YYYY", "DD/MM/YY", "HH24:MI", "DD/MM/YYYY HH24:MI:SS", "DDMMYYYY", "fmdd/mm/yyyy",
                              "YYYY", "YYYY\"-\"MM"}) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(isDateFormatModel(model));
    }
    for (const char* model : {"9990D00", "FM999G990D000", "000000", "FM9G990D00", "FM", "", "\"x\"", "DD/XX"}) {
        SCOPED_TRACE(model);
        EXPECT_FALSE(isDateFormatModel(model));
    }
}

TEST(FormatModels, DatesTruncateAndRoundToUnits)
{
    const double pastMidpoints = dayCount(2026, 8, 16, 14, 35, 40);
    const double beforeMidpoints = dayCount(2026, 12, 15, 11, 29, 29);
    const struct {
        double days;
        const char* unit;
        double truncated;
        double rounded;
    } cases[] = {
        {pastMidpoints, "DD", dayCount(2026, 8, 16), dayCount(2026, 8, 17)},
        {pastMidpoints, "MM", dayCount(2026, 8, 1), dayCount(2026, 9, 1)},
        {pastMidpoints, "YEAR", dayCount(2026, 1, 1), dayCount(2027, 1, 1)},
        {pastMidpoints, "Q", dayCount(2026, 7, 1), dayCount(2026, 10, 1)},
        {pastMidpoints, "HH24", dayCount(2026, 8, 16, 14), dayCount(2026, 8, 16, 15)},
        {pastMidpoints, "MI", dayCount(2026, 8, 16, 14, 35), dayCount(2026, 8, 16, 14, 36)},
        {beforeMidpoints, "dd", dayCount(2026, 12, 15), dayCount(2026, 12, 15)},
        {beforeMidpoints, "MONTH", dayCount(2026, 12, 1), dayCount(2026, 12, 1)},
        {beforeMidpoints, "YYYY", dayCount(2026, 1, 1), dayCount(2027, 1, 1)},
        {beforeMidpoints, "Q", dayCount(2026, 10, 1), dayCount(2027, 1, 1)},
        {beforeMidpoints, "HH", dayCount(2026, 12, 15, 11), dayCount(2026, 12, 15, 11)},
        {beforeMidpoints, "MI", dayCount(2026, 12, 15, 11, 29), dayCount(2026, 12, 15, 11, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(civilText(c.days) + " to " + c.unit);
        EXPECT_EQ(civilText(truncateDate(c.days, c.unit)), civilText(c.truncated));
        EXPECT_EQ(civilText(roundDate(c.days, c.unit)), civilText(c.rounded));
    }
    EXPECT_EQ(oraCodeOf([&] { truncateDate(pastMidpoints, "XX"); }), 1821);
    EXPECT_EQ(oraCodeOf([&] { roundDate(dayCount(9999, 12, 31), "YYYY"); }), 1841);
}

} // namespace
