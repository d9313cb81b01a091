// NUMBER is decimal in Oracle: arithmetic, SUM, AVG and comparisons give the decimal results
// below (each is the exact decimal result, as NUMBER's 38 digits give it), whatever binary
// doubles SQLite computes with underneath.
#include "DisplayText.h"
#include "TestSchema.h"

#include <cstdint>
#include <string>

using oracle::Value;

namespace {

struct NumberCase {
    const char* sql;
    const char* expected; // as Oracle prints the first column of the first row
};

class DecimalNumbersTest : public TestPlant {
protected:
    void SetUp() override
    {
        TestPlant::SetUp();
        session->execute("CREATE TABLE ORBIS_PCP.CAIXA (ID NUMBER PRIMARY KEY, LOTE NUMBER, PESO NUMBER(15,3))");
    }

    std::string firstValue(const std::string& sql)
    {
        return oracle::displayText(session->queryValue(sql), session->state().nls());
    }

    void expectAll(const std::vector<NumberCase>& cases)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            try {
                EXPECT_EQ(firstValue(c.sql), c.expected);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }

    // count boxes of `weight` kg each in lot `lot`, inserted as the station does, one bound value each.
    void weigh(int lot, int count, double weight)
    {
        session->transaction([&] {
            for (int i = 0; i < count; ++i)
                session->execute("INSERT INTO ORBIS_PCP.CAIXA (ID, LOTE, PESO) VALUES (:id, :lote, :peso)",
                                 {{"id", Value::integer(lot * 100000 + i)},
                                  {"lote", Value::integer(lot)},
                                  {"peso", Value::real(weight)}});
        });
    }
};

TEST_F(DecimalNumbersTest, arithmetic_givesTheDecimalResult)
{
    expectAll({
        {"select 0.1 + 0.2 from dual", ".3"},
        {"select 1.1 * 3 from dual", "3.3"},
        {"select 1 - 0.9 from dual", ".1"},
        {"select 0.3 - 0.1 from dual", ".2"},
        {"select 4.35 * 100 from dual", "435"},
        {"select 1.015 * 100 from dual", "101.5"},
        {"select (0.1 + 0.7) * 10 from dual", "8"},
        {"select 2.675 * 1000 / 1000 from dual", "2.675"},
        {"select -(0.1 + 0.2) * 10 from dual", "-3"},
        {"select 12.345 - 12 from dual", ".345"},
        {"select 25 / 2 from dual", "12.5"},
        {"select 7 / 4 * 4 from dual", "7"},
        {"select 123456789 * 1000000 + 1 from dual", "123456789000001"},
        {"select nvl(null + 0.1, 0.2) * 2 from dual", ".4"},
        // Precedence and association as Oracle's: * and / before + and -, each from the left.
        {"select 2 + 3 * 4 - 10 / 4 from dual", "11.5"},
        {"select 2 - 3 - 4 from dual", "-5"},
        {"select 100 / 10 / 5 * 2 from dual", "4"},
        {"select - 1 + 2 from dual", "1"},
        {"select -2 * -3 + 1 from dual", "7"},
        {"select (2 - 3) * (4 - 6) / 4 from dual", ".5"},
        {"select abs(0.1 - 0.3) * 10 + greatest(1, 2) * 0.1 from dual", "2.2"},
        {"select sum(peso) * 2 - 0.05 from orbis_ven.item", "24.95"},
        {"select 'peso ' || (0.1 + 0.2) from dual", "peso .3"},
        {"select 0.1 + 0.2 || 'kg' from dual", ".3kg"},
    });
}

TEST_F(DecimalNumbersTest, dateArithmetic_andFailures_areOracles)
{
    expectAll({
        {"select to_char(to_date('31/12/2026', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY') from dual", "01/01/2027"},
        {"select to_char(to_date('01/03/2026', 'DD/MM/YYYY') - 1 + 0.5, 'DD/MM/YYYY HH24:MI') from dual",
         "28/02/2026 12:00"},
        {"select to_date('01/03/2026', 'DD/MM/YYYY') - to_date('01/02/2026', 'DD/MM/YYYY') from dual", "28"},
        {"select '1.5' * 2 from dual", "3"},
        // DECODE takes the first branch; the other one divides by zero.
        {"select decode(0, 0, 'none', 10 / 0) from dual", "none"},
    });
    const struct {
        const char* sql;
        int code;
    } failures[] = {
        {"select 'abc' + 1 from dual", 1722},
        {"select sysdate * 2 from dual", 932},
        {"select sysdate + sysdate from dual", 975},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.sql);
        EXPECT_EQ(oraCodeOf([&] { session->queryValue(f.sql); }), f.code);
    }
}

TEST_F(DecimalNumbersTest, integerArithmetic_staysExact)
{
    const struct {
        const char* sql;
        std::int64_t expected;
    } cases[] = {
        {"select 9007199254740993 + 0 from dual", 9007199254740993},
        {"select 9007199254740993 * 1 - 1 from dual", 9007199254740992},
        {"select 3037000499 * 3037000499 from dual", 9223372030926249001},
        {"select -9223372036854775807 - 1 from dual", INT64_MIN},
        {"select sum(9223372036854775807 - id) from orbis_ven.item", 9223372036854775806},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(session->queryValue(c.sql), Value::integer(c.expected));
    }
}

TEST_F(DecimalNumbersTest, comparisons_seeTheDecimalValues)
{
    expectAll({
        {"select count(*) from dual where 0.1 + 0.2 = 0.3", "1"},
        {"select count(*) from dual where 1.1 * 3 = 3.3", "1"},
        {"select case when 0.7 + 0.1 < 0.8 then 'less' else 'not less' end from dual", "not less"},
        {"select count(*) from dual where 0.3 between 0.1 + 0.2 and 0.3", "1"},
        {"select decode(0.1 + 0.2, 0.3, 'same', 'other') from dual", "same"},
    });
    session->execute("insert into orbis_ven.item (id, linha_id, peso) values (2, 1, 0.1 + 0.2)");
    EXPECT_EQ(firstValue("select count(*) from orbis_ven.item where peso = 0.3"), "1") << "the stored sum is 0.3";
    EXPECT_EQ(session->queryValue("select count(*) from orbis_ven.item where peso = :p",
                                  {{"p", Value::real(0.1 + 0.2)}}),
              Value::integer(1))
        << "a sum made by the caller in binary binds as the decimal it stands for";
    session->execute("update orbis_ven.item set peso = peso * 3 where id = 2");
    EXPECT_EQ(firstValue("select count(*) from orbis_ven.item where peso = 0.9"), "1");
}

TEST_F(DecimalNumbersTest, sumAndAverage_areDecimal)
{
    weigh(1, 1000, 0.1);
    weigh(2, 3, 1.1);
    weigh(3, 2, 0.15);
    session->execute("insert into orbis_pcp.caixa (id, lote, peso) values (900001, 4, null)");
    expectAll({
        {"select sum(peso) from orbis_pcp.caixa where lote = 1", "100"},
        {"select count(*) from dual where (select sum(peso) from orbis_pcp.caixa where lote = 1) = 100", "1"},
        {"select count(*) from (select lote from orbis_pcp.caixa group by lote "
         "having sum(peso) >= 100 and sum(peso) <= 100)",
         "1"},
        {"select sum(peso) from orbis_pcp.caixa where lote = 2", "3.3"},
        {"select sum(peso * 10) from orbis_pcp.caixa where lote = 1", "1000"},
        {"select avg(peso) from orbis_pcp.caixa where lote = 3", ".15"},
        {"select avg(peso) from orbis_pcp.caixa where lote = 2", "1.1"},
        {"select avg(peso) * 1003 from orbis_pcp.caixa where lote in (1, 2)", "103.3"},
        {"select sum(peso) - 100 from orbis_pcp.caixa where lote = 1", "0"},
        {"select nvl(sum(peso), -1) from orbis_pcp.caixa where lote = 4", "-1"},
        {"select nvl(avg(peso), -1) from orbis_pcp.caixa where lote = 99", "-1"},
        {"select sum(id) from orbis_pcp.caixa where lote = 2", "600003"},
        {"select sum('0.1') + sum(0.2) from dual", ".3"},
    });
    expectAll({
        {"select max(s) from (select sum(peso) over (order by id rows between 9 preceding and current row) s "
         "from orbis_pcp.caixa where lote = 1)",
         "1"},
        // A per-lot average from two analytic calls: the divisor is the whole windowed call.
        {"select distinct round(sum(peso) over (partition by lote) / count(*) over (partition by lote), 2) "
         "from orbis_pcp.caixa where lote = 2",
         "1.1"},
    });
    EXPECT_EQ(oraCodeOf([&] {
                  session->queryValue("select sum(peso) over (partition by lote) / count(peso) over (partition by lote) "
                                      "from orbis_pcp.caixa where lote = 4");
              }),
              1476);
    EXPECT_EQ(oraCodeOf([&] { session->queryValue("select sum('x') from dual"); }), 1722);
}

} // namespace
