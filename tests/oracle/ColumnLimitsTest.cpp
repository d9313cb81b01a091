// Column limits as Oracle applies them to every value an INSERT or UPDATE writes. Expected
// values are those of Oracle's documentation (SQL Language Reference, "Numeric Precision and
// Scale": how a value is stored for each NUMBER(p,s)), and the byte length semantics that
// NLS_LENGTH_SEMANTICS gives by default.
#include "DisplayText.h"
#include "TestSchema.h"

#include <cstdlib>

using oracle::Binds;
using oracle::Value;

namespace {

constexpr int kExceedsPrecision = 1438;

struct NumberCase {
    const char* actual;    // the value as an Oracle literal
    const char* type;
    const char* storedAs;  // as Oracle prints it; null when Oracle raises ORA-01438
};

const NumberCase kNumberCases[] = {
    {"123.89", "NUMBER", "123.89"},
    {"123.89", "NUMBER(3)", "124"},
    {"123.89", "NUMBER(3,2)", nullptr},
    {"123.89", "NUMBER(4,2)", nullptr},
    {"123.89", "NUMBER(5,2)", "123.89"},
    {"123.89", "NUMBER(6,1)", "123.9"},
    {"123.89", "NUMBER(6,-2)", "100"},
    {".01234", "NUMBER(4,5)", ".01234"},
    {".00012", "NUMBER(4,5)", ".00012"},
    {".000127", "NUMBER(4,5)", ".00013"},
    {".0000012", "NUMBER(2,7)", ".0000012"},
    {".00000123", "NUMBER(2,7)", ".0000012"},
    {"1.2e-4", "NUMBER(2,5)", ".00012"},
    {"1.2e-5", "NUMBER(2,5)", ".00001"},
    {"0.1", "NUMBER(4,5)", nullptr},
    {"1234.9876", "NUMBER(6,2)", "1234.99"},
    {"12345.12345", "NUMBER(6,2)", nullptr},
    {"1234.9876", "NUMBER(6)", "1235"},
    {"12345.345", "NUMBER(5,-2)", "12300"},
    {"1234567", "NUMBER(5,-2)", "1234600"},
    {"12345678", "NUMBER(5,-2)", nullptr},
    {"123456789", "NUMBER(5,-4)", "123460000"},
    {"1234567890", "NUMBER(5,-4)", nullptr},
    {"-123.89", "NUMBER(3)", "-124"},
    {"1.236", "NUMBER(5,2)", "1.24"},
    {"99.995", "NUMBER(4,2)", nullptr},
    {"2.0005", "NUMBER(15,3)", "2.001"},
    {"1.5", "INTEGER", "2"},
};

class ColumnLimitsTest : public TestPlant {
protected:
    std::string stored(const std::string& table)
    {
        return oracle::displayText(session->queryValue("select v from " + table), session->state().nls());
    }

    // What a statement leaves in the table's one row: the stored value, or the ORA code it raised.
    std::string outcome(const std::string& table, const std::string& sql, const Binds& binds = {})
    {
        session->execute("delete " + table);
        if (sql.rfind("update", 0) == 0)
            session->execute("insert into " + table + " (v) values (null)");
        try {
            session->execute(sql, binds);
        } catch (const oracle::Error& e) {
            return "ORA-" + std::to_string(e.code());
        }
        return stored(table);
    }
};

// Each value reaches the column as a literal, a bind, an expression, an INSERT ... SELECT and
// an UPDATE; every route stores what Oracle stores.
TEST_F(ColumnLimitsTest, numberColumns_roundToTheirScaleAndRefuseWhatExceedsTheirPrecision)
{
    int index = 0;
    for (const NumberCase& c : kNumberCases) {
        const std::string table = "orbis_pcp.numero_" + std::to_string(++index);
        session->execute("create table " + table + " (v " + c.type + ")");
        const std::string expected = c.storedAs ? c.storedAs : "ORA-" + std::to_string(kExceedsPrecision);
        const Binds bound{{"v", Value::real(std::strtod(c.actual, nullptr))}};
        const std::string literal = c.actual;
        SCOPED_TRACE(literal + " into " + c.type);
        EXPECT_EQ(outcome(table, "insert into " + table + " values (" + literal + ")"), expected) << "literal";
        EXPECT_EQ(outcome(table, "insert into " + table + " (v) values (:v)", bound), expected) << "bind";
        EXPECT_EQ(outcome(table, "insert into " + table + " (v) values (:v * 10 / 10)", bound), expected)
            << "expression";
        EXPECT_EQ(outcome(table, "insert into " + table + " select " + literal + " from dual"), expected)
            << "insert select";
        EXPECT_EQ(outcome(table, "update " + table + " t set t.v = :v", bound), expected) << "update";
    }
}

TEST_F(ColumnLimitsTest, weightsBoundAsTextUnderTheSessionDecimalCharacter_areStoredRounded)
{
    session->execute("alter session set nls_numeric_characters = ',.'");
    session->execute("update orbis_ven.item set peso = :peso where id = 1", {{"peso", Value::text("12,3456")}});
    EXPECT_EQ(session->queryValue("select peso from orbis_ven.item where id = 1"), Value::real(12.346));
    session->execute("insert into orbis_ven.item (id, peso) select 2, peso * 1.0001 from orbis_ven.item where id = 1");
    EXPECT_EQ(session->queryValue("select peso from orbis_ven.item where id = 2"), Value::real(12.347));
}

TEST_F(ColumnLimitsTest, precisionError_isWordedAsOracle)
{
    const std::string message = oracleErrorOf(
        [&] { session->execute("insert into orbis_ven.item (id, peso) values (9, 1e12)"); }, kExceedsPrecision);
    EXPECT_EQ(message, "ORA-01438: value larger than specified precision allowed for this column");
    EXPECT_EQ(session->queryValue("select count(*) from orbis_ven.item where id = 9"), Value::integer(0));
}

struct TextCase {
    const char* type;
    const char* value;
    const char* error; // null when the value fits
};

// BYTE is Oracle's default length semantics: "Ação" is 4 characters but 6 bytes in UTF-8.
const TextCase kTextCases[] = {
    {"VARCHAR2(5)", "abcde", nullptr},
    {"VARCHAR2(5)", "abcdef", "(actual: 6, maximum: 5)"},
    {"VARCHAR2(5)", "Ação", "(actual: 6, maximum: 5)"},
    {"VARCHAR2(6)", "Ação", nullptr},
    {"VARCHAR2(4 BYTE)", "Ação", "(actual: 6, maximum: 4)"},
    {"VARCHAR2(4 CHAR)", "Ação", nullptr},
    {"VARCHAR2(4 CHAR)", "Ações", "(actual: 5, maximum: 4)"},
    {"NVARCHAR2(4)", "Ação", nullptr},
    {"CHAR(3)", "abcd", "(actual: 4, maximum: 3)"},
    {"VARCHAR2(2)", "123", "(actual: 3, maximum: 2)"},
};

TEST_F(ColumnLimitsTest, textColumns_refuseValuesLongerThanTheirLength)
{
    int index = 0;
    for (const TextCase& c : kTextCases) {
        const std::string table = "orbis_pcp.texto_" + std::to_string(++index);
        session->execute("create table " + table + " (v " + c.type + ")");
        SCOPED_TRACE(std::string(c.value) + " into " + c.type);
        const std::string expected = c.error ? "ORA-12899" : c.value;
        const Binds bound{{"v", Value::text(c.value)}};
        EXPECT_EQ(outcome(table, "insert into " + table + " values ('" + c.value + "')"), expected) << "literal";
        EXPECT_EQ(outcome(table, "insert into " + table + " (v) values (:v)", bound), expected) << "bind";
        EXPECT_EQ(outcome(table, "insert into " + table + " (v) values (trim(:v))", bound), expected)
            << "expression";
        EXPECT_EQ(outcome(table, "insert into " + table + " select :v from dual", bound), expected)
            << "insert select";
        EXPECT_EQ(outcome(table, "update " + table + " set v = :v", bound), expected) << "update";
        if (c.error) {
            EXPECT_EQ(oracleErrorOf([&] { session->execute("update " + table + " set v = :v", bound); }, 12899),
                      "ORA-12899: value too large for column \"ORBIS_PCP\".\"TEXTO_" + std::to_string(index)
                          + "\".\"V\" " + c.error);
        }
    }
}

} // namespace
