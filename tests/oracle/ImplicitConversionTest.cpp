// Comparisons and arithmetic convert text as Oracle does: a text met with a number becomes a
// NUMBER, or fails with ORA-01722; two texts compare as texts; a division by zero is ORA-01476.
#include "DisplayText.h"
#include "TestSchema.h"

#include <string>

using oracle::Binds;
using oracle::Value;

namespace {

class ImplicitConversionTest : public TestPlant {
protected:
    void SetUp() override
    {
        TestPlant::SetUp();
        session->execute("insert into orbis.clausula_in (chave, caracter) values (1, '05')");
        session->execute("insert into orbis.clausula_in (chave, caracter) values (2, '5')");
        session->execute("insert into orbis.clausula_in (chave, caracter) values (3, '12')");
    }
};

TEST_F(ImplicitConversionTest, textMetWithANumber_isReadAsANumber)
{
    struct Case {
        const char* sql;
        Binds binds;
        const char* expected;
    };
    const Case cases[] = {
        {"select count(*) from dual where 1 = '1'", {}, "1"},
        {"select count(*) from dual where '10' > 9", {}, "1"},
        {"select count(*) from dual where '10' > '9'", {}, "0"},
        {"select count(*) from dual where 10 > :n", {{"n", Value::text("9")}}, "1"},
        {"select count(*) from dual where :t < '9'", {{"t", Value::text("10")}}, "1"},
        {"select '1' + 1 from dual", {}, "2"},
        {"select '2.5' * 2 - '1' from dual", {}, "4"},
        {"select 10 / '4' from dual", {}, "2.5"},
        {"select :a + :b from dual", {{"a", Value::text("1")}, {"b", Value::text("2")}}, "3"},
        {"select count(*) from orbis_pcp.linha where id = '2'", {}, "1"},
        {"select count(*) from orbis_pcp.linha where id = :id", {{"id", Value::text("2")}}, "1"},
        {"select count(*) from orbis_pcp.linha l where l.codigo_empresa = :e", {{"e", Value::real(1)}}, "2"},
        {"select count(*) from orbis.clausula_in where caracter = 5", {}, "2"},
        {"select count(*) from orbis.clausula_in c where c.caracter > 9", {}, "1"},
        {"select count(*) from orbis.clausula_in where orbis.clausula_in.caracter <= 5.0", {}, "2"},
        {"select count(*) from orbis.clausula_in where caracter > '9'", {}, "0"},
        {"select count(*) from orbis.clausula_in where caracter = :t", {{"t", Value::text("05")}}, "1"},
        {"select count(*) from orbis.clausula_in where caracter = :n", {{"n", Value::real(12)}}, "1"},
        {"select count(*) from orbis.clausula_in where chave = caracter", {}, "0"},
        {"select sum(caracter + 1) from orbis.clausula_in", {}, "25"},
        {"select count(*) from dual where '15' between 9 and 20", {}, "1"},
        {"select count(*) from orbis.clausula_in where caracter between 4 and 6", {}, "2"},
        {"select count(*) from orbis.clausula_in where caracter not between '4' and '6'", {}, "2"},
        {"select count(*) from orbis.clausula_in where caracter in (5, 12)", {}, "3"},
        {"select count(*) from orbis_pcp.linha where id not in ('1', :dois)", {{"dois", Value::text("2")}}, "1"},
        {"select decode(0, 0, 'sem fator', 1 / 0) from dual", {}, "sem fator"},
        {"select case when 1 = 0 then 1 / 0 else 2 end from dual", {}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            EXPECT_EQ(oracle::displayText(session->queryValue(c.sql, c.binds), session->state().nls()), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ImplicitConversionTest, textThatIsNoNumber_andDivisionByZero_failAsInOracle)
{
    struct Case {
        const char* sql;
        Binds binds;
        const char* message;
    };
    const char* const invalidNumber = "ORA-01722: invalid number";
    const char* const divisorZero = "ORA-01476: divisor is equal to zero";
    const Case cases[] = {
        {"select 'a' + 1 from dual", {}, invalidNumber},
        {"select 1 - 'a' from dual", {}, invalidNumber},
        {"select count(*) from dual where 'a' = 1", {}, invalidNumber},
        {"select count(*) from orbis_pcp.linha where descricao = 1", {}, invalidNumber},
        {"select count(*) from orbis_pcp.linha where id = 'x'", {}, invalidNumber},
        {"select count(*) from orbis_pcp.linha where id = :id", {{"id", Value::text("x")}}, invalidNumber},
        {"select count(*) from orbis_pcp.linha where id in (1, 'x')", {}, invalidNumber},
        {"select count(*) from orbis_pcp.linha where id between 'a' and 2", {}, invalidNumber},
        {"update orbis_pcp.linha set codigo_empresa = codigo_empresa + 'x'", {}, invalidNumber},
        {"update orbis_pcp.linha set codigo_empresa = (select count(*) from orbis.clausula_in where chave = 'x')", {},
         invalidNumber},
        {"select 1/0 from dual", {}, divisorZero},
        {"select 1 / (2 - 2) from dual", {}, divisorZero},
        {"select 5 / -0.0 from dual", {}, divisorZero},
        {"select id / (codigo_empresa - 1) from orbis_pcp.linha where id = 1", {}, divisorZero},
        {"select 1 / :d from dual", {{"d", Value::text("0")}}, divisorZero},
        {"select 1 / nvl(null, 0) from dual", {}, divisorZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const int code = std::string(c.message) == invalidNumber ? 1722 : 1476;
        EXPECT_EQ(oracleErrorOf([&] { session->execute(c.sql, c.binds); }, code), c.message);
    }
    EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.linha where codigo_empresa = 1"), Value::integer(2))
        << "the refused UPDATE changed nothing";
}

} // namespace
