// SQLite's failures reach the caller as the Oracle errors the same statements raise on Oracle,
// with Oracle's texts and Oracle's names for tables, never the file's SCHEMA__TABLE names.
#include "TestSchema.h"

#include <string>

namespace {

using ErrorTest = TestPlant;

TEST_F(ErrorTest, failures_carryOraclesCodeAndText)
{
    struct Case {
        const char* name;
        const char* sql;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"UPDATE to NULL", "update orbis_pcp.linha set descricao = null where id = 1", 1407,
         "ORA-01407: cannot update (\"ORBIS_PCP\".\"LINHA\".\"DESCRICAO\") to NULL"},
        {"UPDATE to an empty text", "update linha l set l.descricao = '' where l.id = 1", 1407,
         "ORA-01407: cannot update (\"ORBIS_PCP\".\"LINHA\".\"DESCRICAO\") to NULL"},
        {"INSERT of NULL", "insert into orbis_pcp.linha (id, descricao) values (9, null)", 1400,
         "ORA-01400: cannot insert NULL into (\"ORBIS_PCP\".\"LINHA\".\"DESCRICAO\")"},
        {"parent key changed under a child", "update orbis_pcp.linha set id = 10 where id = 1", 2292,
         "ORA-02292: integrity constraint violated - child record found"},
        {"child pointed at a missing parent", "update orbis_ven.item set linha_id = 99 where id = 1", 2291,
         "ORA-02291: integrity constraint violated - parent key not found"},
        {"unknown column in INSERT", "insert into orbis_pcp.linha (id, nada) values (9, 'x')", 904,
         "ORA-00904: \"NADA\": invalid identifier"},
        {"unknown column in INSERT of an unqualified table", "insert into linha (id, descricao, Nada) values (9, 'x', 1)",
         904, "ORA-00904: \"NADA\": invalid identifier"},
        {"unknown qualified column", "select orbis_pcp.linha.nada from orbis_pcp.linha", 904,
         "ORA-00904: \"ORBIS_PCP\".\"LINHA\".\"NADA\": invalid identifier"},
        {"unknown column of an alias", "select l.nada from orbis_pcp.linha l", 904,
         "ORA-00904: \"L\".\"NADA\": invalid identifier"},
        {"fewer values than columns", "insert into orbis_pcp.linha (id, descricao) values (9)", 947,
         "ORA-00947: not enough values"},
        {"more values than columns", "insert into orbis_pcp.linha (id, descricao) values (9, 'x', 1)", 913,
         "ORA-00913: too many values"},
        {"fewer values than the table's columns", "insert into orbis_pcp.linha values (9, 'x')", 947,
         "ORA-00947: not enough values"},
        {"a subquery of two columns as a value", "select (select id, descricao from orbis_pcp.linha) from dual", 913,
         "ORA-00913: too many values"},
        {"ambiguous column", "select id from orbis_pcp.linha l, orbis_ven.item i where i.linha_id = l.id", 918,
         "ORA-00918: column ambiguously defined"},
        {"aggregate in WHERE", "select id from orbis_pcp.linha where count(*) > 1", 934,
         "ORA-00934: group function is not allowed here"},
        {"ORDER BY past the select list", "select id from orbis_pcp.linha order by 3", 1785,
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"UNION of different widths", "select id from orbis_pcp.linha union select id, descricao from orbis_pcp.linha",
         1789, "ORA-01789: query block has incorrect number of result columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oracleErrorOf([&] { session->execute(c.sql); }, c.code), c.message);
    }
    EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.linha where id = 1 and descricao = 'Linha A'"),
              oracle::Value::integer(1))
        << "a refused UPDATE changes nothing";
}

TEST_F(ErrorTest, sqliteMessages_neverShowFileNames)
{
    const char* const statements[] = {
        "select * from dual where 1 = 1 orbis_pcp.linha",
        "update orbis_pcp.linha set orbis_pcp.linha.nada = 1",
        "insert into orbis_pcp.linha (id, descricao) values (1, 'dup')",
        "create table orbis_pcp.linha (id number)",
        "select orbis_ven.item.peso from orbis_pcp.linha",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        try {
            session->execute(sql);
            ADD_FAILURE() << "the statement was accepted";
        } catch (const oracle::Error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.find("__"), std::string::npos) << message;
            EXPECT_NE(e.code(), 600) << message;
        }
    }
}

} // namespace
