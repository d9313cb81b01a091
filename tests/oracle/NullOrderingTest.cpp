// ORDER BY puts NULL where Oracle does: last ascending, first descending, unless the item says
// NULLS FIRST or NULLS LAST.
#include "TestSchema.h"

#include <string>

namespace {

class NullOrderingTest : public TestPlant {
protected:
    void SetUp() override
    {
        TestPlant::SetUp();
        // codigo_empresa: id 1 -> 1, id 2 -> 2, id 3 -> 1, id 4 -> NULL
        session->execute("insert into orbis_pcp.linha (id, descricao) values (4, 'Linha D')");
    }

    // The first column of every row, comma separated.
    std::string ids(const std::string& sql)
    {
        auto cursor = session->query(sql);
        std::string out;
        while (cursor.next())
            out += (out.empty() ? "" : ",") + std::to_string(cursor.value(0).asInteger());
        return out;
    }
};

TEST_F(NullOrderingTest, nullsSortAsOracleSortsThem)
{
    struct Case {
        const char* orderBy;
        const char* expected;
    };
    const Case cases[] = {
        {"codigo_empresa, id", "1,3,2,4"},
        {"codigo_empresa asc, id", "1,3,2,4"},
        {"codigo_empresa desc, id", "4,2,1,3"},
        {"codigo_empresa desc /* maior primeiro */, id desc", "4,2,3,1"},
        {"codigo_empresa nulls first, id", "4,1,3,2"},
        {"codigo_empresa asc nulls first, id", "4,1,3,2"},
        {"codigo_empresa desc nulls last, id", "2,1,3,4"},
        {"codigo_empresa * 2 desc, id", "4,2,1,3"},
        {"nvl(codigo_empresa, 0), id", "4,1,3,2"},
        {"2 desc, 1", "4,2,1,3"},
        {"(select e.codigo_empresa from orbis_fis.empresa e where e.codigo_empresa = l.codigo_empresa) desc, id",
         "4,2,1,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orderBy);
        EXPECT_EQ(ids(std::string("select id, codigo_empresa from orbis_pcp.linha l order by ") + c.orderBy),
                  c.expected);
    }
}

TEST_F(NullOrderingTest, windowOrderBy_sortsNullsAsOracle)
{
    EXPECT_EQ(ids("select id from orbis_pcp.linha order by row_number() over (order by codigo_empresa desc, id)"),
              "4,2,1,3");
    EXPECT_EQ(ids("select distinct first_value(id) over (order by codigo_empresa, id) from orbis_pcp.linha"), "1");
}

} // namespace
