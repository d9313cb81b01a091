#include "OracleFunctions.h"

#include "NlsSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace oracle;

namespace {

// What a one-column query gave: its text (nullopt for NULL) or its error message.
struct Outcome {
    std::optional<std::string> text;
    std::string error;
    int subtype = 0;
};

struct Case {
    const char* sql;
    std::optional<std::string> expected; // nullopt: NULL
};

struct ErrorCase {
    const char* sql;
    const char* message; // the start of the expected error message
};

// Test-only SQL function that tells the subtype of its argument.
void subtypeOf(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_result_int(context, static_cast<int>(sqlite3_value_subtype(argv[0])));
}

class OracleFunctionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        registerOracleFunctions(db_, &nls_);
        ASSERT_EQ(sqlite3_create_function(db_, "SUBTYPE_OF", 1, SQLITE_UTF8 | SQLITE_SUBTYPE, nullptr, subtypeOf,
                                          nullptr, nullptr),
                  SQLITE_OK);
    }

    void TearDown() override { sqlite3_close(db_); }

    Outcome run(sqlite3_stmt* stmt)
    {
        Outcome outcome;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            outcome.text = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        } else if (rc != SQLITE_ROW) {
            outcome.error = sqlite3_errmsg(db_);
        }
        sqlite3_reset(stmt);
        return outcome;
    }

    Outcome query(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return Outcome{std::nullopt, sqlite3_errmsg(db_)};
        const Outcome outcome = run(stmt);
        sqlite3_finalize(stmt);
        return outcome;
    }

    void expectResults(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sql);
            const Outcome outcome = query(c.sql);
            EXPECT_EQ(outcome.error, "");
            EXPECT_EQ(outcome.text, c.expected);
        }
    }

    void expectErrors(const std::vector<ErrorCase>& cases)
    {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(query(c.sql).error.rfind(c.message, 0), 0u) << query(c.sql).error;
        }
    }

    NlsSettings nls_;
    sqlite3* db_ = nullptr;
};

TEST_F(OracleFunctionsTest, NullFunctionsTreatEmptyTextAsNull)
{
    expectResults({
        {"SELECT NVL(NULL, 'x')", "x"},
        {"SELECT NVL('', 'x')", "x"},
        {"SELECT NVL('a', 'x')", "a"},
        {"SELECT NVL('', '')", std::nullopt},
        {"SELECT NVL2(NULL, 'a', 'b')", "b"},
        {"SELECT NVL2(0, 'a', 'b')", "a"},
        {"SELECT DECODE(NULL, NULL, 'null', 'other')", "null"},
        {"SELECT DECODE('', NULL, 'empty')", "empty"},
        {"SELECT DECODE(2, 1, 'one', 2, 'two', 'many')", "two"},
        {"SELECT DECODE(3, 1, 'one', 'many')", "many"},
        {"SELECT DECODE(3, 1, 'one')", std::nullopt},
        {"SELECT DECODE(1, 1.0, 'same')", "same"},
        {"SELECT DECODE(0.5, '.5', 'as text')", "as text"},
        {"SELECT DECODE('b', 'a', 1, 'b', 2)", "2"},
    });
}

TEST_F(OracleFunctionsTest, ToCharFormatsNumbersAndDates)
{
    expectResults({
        {"SELECT TO_CHAR(1234.5, 'FM9G990D00')", "1,234.50"},
        {"SELECT TO_CHAR(1234.5, 'FM999G990D000', 'NLS_NUMERIC_CHARACTERS='',.''')", "1.234,500"},
        {"SELECT TO_CHAR(1234.5, '9990D00', ' nls_numeric_characters = '',.'' ')", " 1234,50"},
        {"SELECT TO_CHAR(12, '000000')", " 000012"},
        {"SELECT TO_CHAR(12345, '999')", "####"},
        {"SELECT TO_CHAR('1234.5', 'FM9990D0')", "1234.5"},
        {"SELECT TO_CHAR(0.5)", ".5"},
        {"SELECT TO_CHAR(-7)", "-7"},
        {"SELECT TO_CHAR('abc')", "abc"},
        {"SELECT TO_CHAR(NULL, '999')", std::nullopt},
        {"SELECT TO_CHAR(5, '')", std::nullopt},
        {"SELECT TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY'))", "15/12/2026 00:00:00"},
        {"SELECT TO_CHAR(TO_DATE('15/12/2026 14:05', 'DD/MM/YYYY HH24:MI'), 'HH24:MI')", "14:05"},
        // + 0 drops the subtype, as reading a DATE column does: the model alone marks a date.
        {"SELECT TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY') + 0, 'DD/MM/YY')", "15/12/26"},
        {"SELECT TO_CHAR(TO_DATE('15122026', 'DDMMYYYY'), 'DD/MM/YYYY HH24:MI:SS')", "15/12/2026 00:00:00"},
    });
}

TEST_F(OracleFunctionsTest, ToNumberAndToDateConvertText)
{
    expectResults({
        {"SELECT TO_NUMBER(' 42 ')", "42"},
        {"SELECT TO_NUMBER('-1.5E2')", "-150"},
        {"SELECT TO_NUMBER('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS='',.''')", "1234.5"},
        {"SELECT TO_NUMBER('1,234.5', '9G999D9')", "1234.5"},
        {"SELECT TO_NUMBER(7)", "7"},
        {"SELECT TO_NUMBER('')", std::nullopt},
        {"SELECT TO_DATE('') IS NULL", "1"},
        {"SELECT TO_CHAR(TO_DATE(20261215, 'YYYYMMDD'), 'DD/MM/YYYY')", "15/12/2026"},
        {"SELECT TO_CHAR(TO_DATE('1/2/26', 'DD/MM/YY'), 'DD/MM/YYYY')", "01/02/2026"},
    });
}

TEST_F(OracleFunctionsTest, DateResultsCarryTheDateSubtype)
{
    const int date = 'D';
    const struct {
        const char* sql;
        int subtype;
    } cases[] = {
        {"SELECT SUBTYPE_OF(TO_DATE('15/12/2026', 'DD/MM/YYYY'))", date},
        {"SELECT SUBTYPE_OF(ADD_MONTHS(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1))", date},
        {"SELECT SUBTYPE_OF(LAST_DAY(TO_DATE('15/12/2026', 'DD/MM/YYYY')))", date},
        {"SELECT SUBTYPE_OF(TRUNC(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'MM'))", date},
        {"SELECT SUBTYPE_OF(TRUNC(TO_DATE('15/12/2026', 'DD/MM/YYYY') + 0, 'MM'))", date},
        {"SELECT SUBTYPE_OF(NVL(NULL, TO_DATE('15/12/2026', 'DD/MM/YYYY')))", date},
        {"SELECT SUBTYPE_OF(GREATEST(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1))", date},
        {"SELECT SUBTYPE_OF(TO_NUMBER('5'))", 0},
        {"SELECT SUBTYPE_OF(TRUNC(46000.7))", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(query(c.sql).text, std::to_string(c.subtype));
    }
}

TEST_F(OracleFunctionsTest, NumbersRoundAsDecimalNumbers)
{
    expectResults({
        {"SELECT ROUND(2.675, 2)", "2.68"},
        {"SELECT ROUND(-2.5)", "-3"},
        {"SELECT ROUND(1234.5678, -2)", "1200"},
        {"SELECT ROUND(9007199254740993, -1)", "9007199254740990"},
        {"SELECT ROUND('2.5')", "3"},
        {"SELECT ROUND(1.5, NULL)", std::nullopt},
        {"SELECT TRUNC(1.13, 2)", "1.13"},
        {"SELECT TRUNC(-2.7)", "-2"},
        {"SELECT TRUNC(15.79, 1)", "15.7"},
        {"SELECT TRUNC(46000.7)", "46000"},
        {"SELECT MOD(10, 3)", "1"},
        {"SELECT MOD(-7, 3)", "-1"},
        {"SELECT MOD(7, 0)", "7"},
        {"SELECT MOD(5.5, 0.1)", "0"},
        {"SELECT MOD(-9223372036854775808, -1)", "0"},
        {"SELECT SIGN(-3.5)", "-1"},
        {"SELECT SIGN(0)", "0"},
        {"SELECT ABS(-2.5)", "2.5"},
        {"SELECT FLOOR(-1.5)", "-2"},
        {"SELECT CEIL(1.2)", "2"},
        {"SELECT CEIL((0.1 + 0.2) * 10)", "3"},
        {"SELECT GREATEST(1, 5, 3)", "5"},
        {"SELECT GREATEST(2, '10')", "10"},
        {"SELECT GREATEST('2', 10)", "2"},
        {"SELECT LEAST('b', 'a', 'c')", "a"},
        {"SELECT GREATEST(1, NULL)", std::nullopt},
    });
}

TEST_F(OracleFunctionsTest, TextFunctionsCountCharactersNotBytes)
{
    expectResults({
        {"SELECT LPAD('7', 3, '0')", "007"},
        {"SELECT LPAD('abcdef', 3)", "abc"},
        {"SELECT RPAD('ab', 5, 'xy')", "abxyx"},
        {"SELECT RPAD('x', 4)", "x   "},
        {"SELECT LPAD('ção', 5, '*')", "**ção"},
        {"SELECT LPAD('ab', 0)", std::nullopt},
        {"SELECT LPAD('', 3, 'x')", std::nullopt},
        {"SELECT SUBSTR('abcdef', 0, 2)", "ab"},
        {"SELECT SUBSTR('abcdef', -2)", "ef"},
        {"SELECT SUBSTR('abcdef', 3, 0)", std::nullopt},
        {"SELECT SUBSTR('ação', 2, 2)", "çã"},
        {"SELECT SUBSTR('abc', 5)", std::nullopt},
        {"SELECT SUBSTR('abc', -5)", std::nullopt},
        {"SELECT SUBSTR('abc', 2.9)", "bc"},
        {"SELECT SUBSTR(12345, 2, 3)", "234"},
        {"SELECT INSTR('abcabc', 'bc')", "2"},
        {"SELECT INSTR('abcabc', 'bc', 3)", "5"},
        {"SELECT INSTR('abcabc', 'bc', 1, 2)", "5"},
        {"SELECT INSTR('abcabc', 'bc', -1)", "5"},
        {"SELECT INSTR('abcabc', 'bc', -3)", "2"},
        {"SELECT INSTR('abcabc', 'bc', -1, 2)", "2"},
        {"SELECT INSTR('aaaa', 'aa', 1, 2)", "2"},
        {"SELECT INSTR('ação', 'ã')", "3"},
        {"SELECT INSTR('abc', 'x')", "0"},
        {"SELECT INSTR('abc', 'b', 0)", "0"},
        {"SELECT INSTR('abc', '')", std::nullopt},
        {"SELECT LENGTH('ação')", "4"},
        {"SELECT LENGTH('')", std::nullopt},
        {"SELECT LENGTH(1.5)", "3"},
    });
}

TEST_F(OracleFunctionsTest, CaseTrimReplaceAndCodes)
{
    expectResults({
        {"SELECT UPPER('ação')", "AÇÃO"},
        {"SELECT UPPER('àéñüÿþ')", "ÀÉÑÜŸÞ"},
        {"SELECT LOWER('ÀÖØÞŁŽ')", "àöøþłž"},
        {"SELECT LOWER('ÁRVORE Ñ')", "árvore ñ"},
        {"SELECT INITCAP('joão da SILVA-x')", "João Da Silva-X"},
        {"SELECT UPPER('')", std::nullopt},
        {"SELECT TRIM('  a b  ')", "a b"},
        {"SELECT LTRIM('xxaxx', 'x')", "axx"},
        {"SELECT RTRIM('xxaxx', 'x')", "xxa"},
        {"SELECT LTRIM('ççaç', 'ç')", "aç"},
        {"SELECT RTRIM('ab  ')", "ab"},
        {"SELECT TRIM('   ')", std::nullopt},
        {"SELECT REPLACE('banana', 'an', 'AN')", "bANANa"},
        {"SELECT REPLACE('banana', 'a')", "bnn"},
        {"SELECT REPLACE('abc', NULL, 'x')", "abc"},
        {"SELECT REPLACE('aaa', 'a', '')", std::nullopt},
        {"SELECT CONCAT('a', NULL)", "a"},
        {"SELECT CONCAT(NULL, '')", std::nullopt},
        {"SELECT CONCAT('n', 1.5)", "n1.5"},
        {"SELECT CHR(65)", "A"},
        {"SELECT CHR(231)", "ç"},
        {"SELECT ASCII('ç')", "231"},
        {"SELECT CHR(ASCII('€'))", "€"},
        {"SELECT ASCII('Abc')", "65"},
    });
}

TEST_F(OracleFunctionsTest, DateArithmeticKeepsMonthEnds)
{
    expectResults({
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "28/02/2026"},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2026', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "31/05/2026"},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('15/01/2026 10:30', 'DD/MM/YYYY HH24:MI'), -1), 'DD/MM/YYYY HH24:MI')",
         "15/12/2025 10:30"},
        {"SELECT TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 12), 'DD/MM/YYYY')", "28/02/2025"},
        {"SELECT TO_CHAR(ADD_MONTHS('31/01/2026 00:00:00', 1), 'DD/MM/YYYY')", "28/02/2026"},
        {"SELECT TO_CHAR(LAST_DAY(TO_DATE('15/02/2024', 'DD/MM/YYYY')), 'DD/MM/YYYY')", "29/02/2024"},
        {"SELECT MONTHS_BETWEEN(TO_DATE('15/03/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2026', 'DD/MM/YYYY'))", "2"},
        {"SELECT MONTHS_BETWEEN(TO_DATE('31/03/2026', 'DD/MM/YYYY'), TO_DATE('28/02/2026', 'DD/MM/YYYY'))", "1"},
        {"SELECT MONTHS_BETWEEN(TO_DATE('01/01/2026', 'DD/MM/YYYY'), TO_DATE('16/01/2026', 'DD/MM/YYYY'))",
         "-0.483870967741935"},
        {"SELECT TO_CHAR(TRUNC(TO_DATE('16/08/2026 14:35', 'DD/MM/YYYY HH24:MI')))", "16/08/2026 00:00:00"},
        {"SELECT TO_CHAR(ROUND(TO_DATE('16/08/2026 14:35', 'DD/MM/YYYY HH24:MI')))", "17/08/2026 00:00:00"},
        {"SELECT TO_CHAR(ROUND(TO_DATE('16/08/2026', 'DD/MM/YYYY'), 'YYYY'), 'DD/MM/YYYY')", "01/01/2027"},
        {"SELECT TO_CHAR(TRUNC(TO_DATE('16/08/2026', 'DD/MM/YYYY') + 0, 'MM'), 'DD/MM/YYYY')", "01/08/2026"},
    });
}

TEST_F(OracleFunctionsTest, FailuresRaiseOracleErrors)
{
    expectErrors({
        {"SELECT TO_NUMBER('abc')", "ORA-01722: invalid number"},
        {"SELECT TO_NUMBER('1.5', '9D9', 'NLS_NUMERIC_CHARACTERS='',.''')", "ORA-01722"},
        {"SELECT ROUND('x')", "ORA-01722"},
        {"SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY')", "ORA-01839: date not valid for month specified"},
        {"SELECT TO_DATE('15/13/2026', 'DD/MM/YYYY')", "ORA-01843: not a valid month"},
        {"SELECT TO_DATE('32/01/2026', 'DD/MM/YYYY')",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"SELECT TO_DATE('xx/01/2026', 'DD/MM/YYYY')",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"SELECT TO_CHAR(1, '99X')", "ORA-01481: invalid number format model"},
        {"SELECT TO_CHAR(1, '9', 'NLS_FOO=''x''')", "ORA-12702"},
        {"SELECT TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS=''..''')", "ORA-12702"},
        {"SELECT INSTR('a', 'a', 1, 0)", "ORA-01428: argument '0' is out of range"},
        {"SELECT TRIM('xax', 'xy')", "ORA-30001"},
        {"SELECT ADD_MONTHS(TO_DATE('15/12/9999', 'DD/MM/YYYY'), 1)", "ORA-01841"},
        {"SELECT ABS(x'00')", "ORA-00932"},
        {"SELECT NVL(1)", "ORA-00909: invalid number of arguments"},
        {"SELECT SUBSTR('abc')", "ORA-00909"},
        {"SELECT DECODE(1, 2)", "ORA-00909"},
        {"SELECT CONCAT('a', 'b', 'c')", "ORA-00909"},
    });
}

TEST_F(OracleFunctionsTest, SessionSettingsApplyAtEachCall)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "SELECT TO_CHAR(1.5, 'FM9D9') || ' ' || TO_CHAR(TO_NUMBER(?1) * 2) "
                                      "|| ' ' || TO_CHAR(TO_DATE(?2), 'DD/MM/YYYY')",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, "2.5", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "15/12/2026 00:00:00", -1, SQLITE_STATIC);
    EXPECT_EQ(run(stmt).text, "1.5 5 15/12/2026");

    nls_.decimalChar = ',';
    nls_.groupChar = '.';
    nls_.dateFormat = "YYYY-MM-DD";
    sqlite3_bind_text(stmt, 1, "2,5", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, "2026-12-15", -1, SQLITE_STATIC);
    EXPECT_EQ(run(stmt).text, "1,5 5 15/12/2026");
    sqlite3_finalize(stmt);
}

TEST_F(OracleFunctionsTest, DateLanguageComesFromTheCallOrTheSession)
{
    nls_.dateLanguage = DateLanguage::BrazilianPortuguese;
    expectResults({
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'DDD')", "075"},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'Dy DD Mon')", "Sex 15 Mar"},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'Dy DD Mon', 'NLS_DATE_LANGUAGE = AMERICAN')",
         "Fri 15 Mar"},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'Day', 'nls_date_language = english')", "Friday   "},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'fmDay', 'NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE''')",
         "Sexta-Feira"},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'fmDay', 'NLS_DATE_LANGUAGE = Brazilian Portuguese')",
         "Sexta-Feira"},
        {"SELECT TO_CHAR(TO_DATE('15-FEV-2024', 'DD-MON-YYYY'), 'DD/MM/YYYY')", "15/02/2024"},
        {"SELECT TO_CHAR(TO_DATE('15-FEB-2024', 'DD-MON-YYYY', 'NLS_DATE_LANGUAGE = AMERICAN'), 'DD/MM/YYYY')",
         "15/02/2024"},
    });
    nls_.dateLanguage = DateLanguage::American;
    expectResults({{"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'DY')", "FRI"}});
    expectErrors({
        {"SELECT TO_DATE('15-FEV-2024', 'DD-MON-YYYY')", "ORA-01843: not a valid month"},
        {"SELECT TO_DATE('Fri 16/03/2024', 'DY DD/MM/YYYY')", "ORA-01835: day of week conflicts with Julian date"},
        {"SELECT TO_CHAR(TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'DAY', 'NLS_DATE_LANGUAGE = KLINGON')", "ORA-12702"},
        {"SELECT TO_DATE('15/03/2024', 'DD/MM/YYYY', 'NLS_DATE_LANGUAGE = ')", "ORA-12702"},
        {"SELECT TO_DATE('1', 'Q')", "ORA-01820: format code cannot appear in date input format"},
    });
}

TEST_F(OracleFunctionsTest, BuiltInReplacementsLeaveSchemaChangesWorking)
{
    ASSERT_EQ(sqlite3_exec(db_, "CREATE TABLE t (name TEXT); CREATE INDEX t_upper ON t (UPPER(name));"
                                "ALTER TABLE t ADD COLUMN code TEXT; INSERT INTO t VALUES ('ação', 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
    EXPECT_EQ(query("SELECT code FROM t WHERE UPPER(name) = 'AÇÃO'").text, "x");
}

// Every function, at every arity, on hostile arguments: a result or an ORA- error, never a crash.
TEST_F(OracleFunctionsTest, HostileArgumentsGiveResultsOrOracleErrors)
{
    const struct {
        const char* name;
        int minArgs;
        int maxArgs;
    } functions[] = {
        {"NVL", 2, 2},       {"NVL2", 3, 3},       {"DECODE", 3, 4},     {"TO_CHAR", 1, 3},    {"TO_DATE", 1, 2},
        {"TO_NUMBER", 1, 3}, {"TRUNC", 1, 2},      {"ROUND", 1, 2},      {"MOD", 2, 2},        {"SIGN", 1, 1},
        {"ABS", 1, 1},       {"FLOOR", 1, 1},      {"CEIL", 1, 1},       {"GREATEST", 1, 3},   {"LEAST", 1, 3},
        {"LPAD", 2, 3},      {"RPAD", 2, 3},       {"SUBSTR", 2, 3},     {"INSTR", 2, 4},      {"UPPER", 1, 1},
        {"LOWER", 1, 1},     {"INITCAP", 1, 1},    {"TRIM", 1, 2},       {"LTRIM", 1, 2},      {"RTRIM", 1, 2},
        {"LENGTH", 1, 1},    {"REPLACE", 2, 3},    {"CONCAT", 2, 2},     {"CHR", 1, 1},        {"ASCII", 1, 1},
        {"ADD_MONTHS", 2, 2}, {"LAST_DAY", 1, 1},  {"MONTHS_BETWEEN", 2, 2},
        {"TRANSLATE", 3, 3}, {"ORA_TRIM", 3, 3},   {"ORA_ADD", 2, 2},    {"ORA_SUB", 2, 2},    {"ORA_MUL", 2, 2},
        {"ORA_DIV", 2, 2},   {"SUM", 1, 1},        {"AVG", 1, 1},
    };
    using Binder = void (*)(sqlite3_stmt*, int);
    const std::vector<Binder> values = {
        [](sqlite3_stmt* s, int i) { sqlite3_bind_null(s, i); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "", 0, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "abc", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "ação", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "\xC3(\xE2\x82\xFF\x80", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "31/02/2026 00:00:00", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "DD/MM/YYYY", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_text(s, i, "FM9G9D9", -1, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_blob(s, i, "\xFF\x00", 2, SQLITE_STATIC); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_zeroblob(s, i, 0); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, -1); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, 0); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, INT64_MAX); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, INT64_MIN); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, 0.5); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, 1e308); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, -INFINITY); },
        [](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, 46000.75); },
    };
    const size_t n = values.size();
    for (const auto& f : functions) {
        for (int arity = f.minArgs; arity <= f.maxArgs; ++arity) {
            std::string sql = std::string("SELECT ") + f.name + "(";
            for (int k = 1; k <= arity; ++k)
                sql += (k > 1 ? ", ?" : "?") + std::to_string(k);
            sql += ")";
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
            // All pairs of values for the first two arguments; later ones rotate through the values.
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < (arity > 1 ? n : 1); ++j) {
                    for (int k = 0; k < arity; ++k)
                        values[k == 0 ? i : k == 1 ? j : (i + j * k) % n](stmt, k + 1);
                    const Outcome outcome = run(stmt);
                    if (!outcome.error.empty()) {
                        EXPECT_EQ(outcome.error.rfind("ORA-", 0), 0u)
                            << sql << " with values " << i << ", " << j << ": " << outcome.error;
                    }
                }
            }
            sqlite3_finalize(stmt);
        }
    }
}

} // namespace
