// Text functions and forms of plant label queries, with the results Oracle's SQL Language
// Reference gives for them, and the 4000-byte limit on text built in SQL (MAX_STRING_SIZE =
// STANDARD): || and CONCAT raise ORA-01489, LPAD and RPAD return what fits.
#include "DisplayText.h"
#include "TestSchema.h"

#include <string>

using oracle::Value;

namespace {

struct TextCase {
    const char* sql;
    const char* expected; // nullptr: NULL
};

class LabelTextTest : public TestPlant {
protected:
    void expectAll(const std::vector<TextCase>& cases)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            try {
                const Value v = session->queryValue(c.sql);
                if (c.expected)
                    EXPECT_EQ(oracle::displayText(v, session->state().nls()), c.expected);
                else
                    EXPECT_TRUE(v.isNull()) << oracle::displayText(v, session->state().nls());
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }

    void expectCode(const std::string& sql, int code)
    {
        SCOPED_TRACE(sql);
        EXPECT_EQ(oraCodeOf([&] { session->queryValue(sql); }), code);
    }
};

TEST_F(LabelTextTest, trimFrom_takesSideAndCharacter)
{
    expectAll({
        {"SELECT TRIM (0 FROM 0009872348900) FROM DUAL", "98723489"},
        {"SELECT TRIM('0' FROM '00026501.6703000') FROM DUAL", "26501.6703"},
        {"SELECT TRIM(LEADING '!' FROM '!!Help! Help!!') FROM DUAL", "Help! Help!!"},
        {"SELECT TRIM(TRAILING '!' FROM '!!Help! Help!!') FROM DUAL", "!!Help! Help"},
        {"SELECT TRIM(BOTH '!' FROM '!!Help! Help!!') FROM DUAL", "Help! Help"},
        {"SELECT TRIM(LEADING '$' FROM '$123.45') FROM DUAL", "123.45"},
        {"SELECT TRIM(LEADING FROM '  x  ') || '|' FROM DUAL", "x  |"},
        {"SELECT '|' || trim(trailing from '  x  ') FROM DUAL", "|  x"},
        {"SELECT TRIM(LEADING 'ç' FROM 'ççaç') FROM DUAL", "aç"},
        {"SELECT TRIM(LEADING '0' FROM LPAD(descricao, 9, '0')) FROM orbis_pcp.linha WHERE id = 1", "Linha A"},
        {"SELECT TRIM(LEADING '0' FROM TRIM(TRAILING '0' FROM '00100')) FROM DUAL", "1"},
        {"SELECT TRIM(LEADING NULL FROM 'x') FROM DUAL", nullptr},
        {"SELECT TRIM(LEADING '0' FROM '000') FROM DUAL", nullptr},
        {"SELECT TRIM('  a  ') FROM DUAL", "a"},
    });
    expectCode("SELECT TRIM(LEADING 'ab' FROM 'abc') FROM DUAL", 30001);
    expectCode("SELECT TRIM(LEADING 'a' 'abc') FROM DUAL", 907);
}

TEST_F(LabelTextTest, translate_mapsCharacterByCharacter)
{
    expectAll({
        {"SELECT TRANSLATE('SQL*Plus User''s Guide', ' */''', '___') FROM DUAL", "SQL_Plus_Users_Guide"},
        {"SELECT TRANSLATE('123.45', '0123456789', 'abcdefghij') FROM DUAL", "bcd.ef"},
        {"SELECT TRANSLATE('123.45', '0123456789.', 'abcdefghij') FROM DUAL", "bcdef"},
        {"SELECT TRANSLATE('lote 12-b', 'x0123456789', 'x') FROM DUAL", "lote -b"},
        {"SELECT TRANSLATE('abcabc', 'aa', 'xy') FROM DUAL", "xbcxbc"},
        {"SELECT TRANSLATE('ação', 'çã', 'ca') FROM DUAL", "acao"},
        {"SELECT TRANSLATE('please go away', 'a', NULL) FROM DUAL", nullptr},
        {"SELECT TRANSLATE('please go away', 'a', '') FROM DUAL", nullptr},
        {"SELECT TRANSLATE('123', '123', 'x') FROM DUAL", "x"},
        {"SELECT TRANSLATE('123', '123', 'x') || '|' FROM DUAL", "x|"},
    });
}

TEST_F(LabelTextTest, nvl2AndToCharOfANumber)
{
    expectAll({
        {"SELECT NVL2(codigo_empresa, 'SAL+COMM', 'SAL') FROM orbis_pcp.linha WHERE id = 1", "SAL+COMM"},
        {"SELECT NVL2(NULL, 'SAL+COMM', 'SAL') FROM DUAL", "SAL"},
        {"SELECT TO_CHAR(0.5) FROM DUAL", ".5"},
        {"SELECT TO_CHAR(-0.5) FROM DUAL", "-.5"},
        {"SELECT TO_CHAR(100) FROM DUAL", "100"},
        {"SELECT TO_CHAR(-12.345) FROM DUAL", "-12.345"},
        {"SELECT TO_CHAR(0.1 + 0.2) FROM DUAL", ".3"},
        {"SELECT TO_CHAR(1e-5) FROM DUAL", ".00001"},
        {"SELECT TO_CHAR(123456789012345) FROM DUAL", "123456789012345"},
        // Our NUMBER holds a double: 15 significant digits where Oracle's prints 40.
        {"SELECT TO_CHAR(1/3) FROM DUAL", ".333333333333333"},
        {"SELECT TO_CHAR(2/3) FROM DUAL", ".666666666666667"},
        // Past 40 characters Oracle switches to scientific notation.
        {"SELECT TO_CHAR(1e40) FROM DUAL", "1E+40"},
        {"SELECT TO_CHAR(-1.5e-50) FROM DUAL", "-1.5E-50"},
    });
}

TEST_F(LabelTextTest, builtText_stopsAtTheVarchar2Limit)
{
    expectAll({
        {"SELECT LENGTH(RPAD('x', 4000, 'x') || NULL) FROM DUAL", "4000"},
        {"SELECT LENGTH(RPAD('x', 2000, 'x') || RPAD('y', 2000, 'y')) FROM DUAL", "4000"},
        {"SELECT LENGTH(RPAD('x', 5000, 'x')) FROM DUAL", "4000"},
        {"SELECT LENGTH(LPAD('x', 100000)) FROM DUAL", "4000"},
        {"SELECT LENGTH(RPAD('ç', 3000, 'ç')) FROM DUAL", "2000"},
        {"SELECT LENGTH(RPAD('a', 3000, 'ç')) FROM DUAL", "2000"},
        {"SELECT LENGTH(REPLACE(RPAD('x', 4000, 'x'), 'x', 'y')) FROM DUAL", "4000"},
        {"SELECT LENGTH(TRANSLATE(RPAD('a', 2000, 'a'), 'a', 'ç')) FROM DUAL", "2000"},
    });
    for (const char* sql : {
             "SELECT RPAD('x', 4000, 'x') || 'y' FROM DUAL",
             "SELECT 'y' || RPAD('x', 4000, 'x') FROM DUAL",
             "SELECT CONCAT(RPAD('x', 4000, 'x'), 'y') FROM DUAL",
             "SELECT REPLACE(RPAD('x', 4000, 'x'), 'x', 'xy') FROM DUAL",
             "SELECT REPLACE(REPLACE(REPLACE(RPAD('x', 4000, 'x'), 'x', 'xxxx'), 'x', 'xxxx'), 'x', 'xxxx') FROM DUAL",
             "SELECT TRANSLATE(RPAD('a', 4000, 'a'), 'a', 'ç') FROM DUAL",
         })
        expectCode(sql, 1489);
}

TEST_F(LabelTextTest, longStatementOfConcatenations_translatesEveryChain)
{
    // Many label fields side by side, each its own chain, some nested in calls and groups.
    std::string sql = "SELECT 'inicio'";
    const int fields = 900; // Oracle allows 1000 columns
    for (int i = 0; i < fields; ++i)
        sql += ", NVL(descricao || '-" + std::to_string(i) + "', 'x') || (id || '/' || " + std::to_string(i) + " * 2)";
    sql += " FROM orbis_pcp.linha WHERE id = 2";
    auto cursor = session->query(sql);
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.value(fields).asText(), "Linha B-" + std::to_string(fields - 1) + "2/" + std::to_string(2 * (fields - 1)));
    EXPECT_EQ(cursor.value(1).asText(), "Linha B-02/0");
}

} // namespace
