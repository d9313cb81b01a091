// Oracle statements as the module and label layouts write them, run on the embedded database:
// what they return, the errors they raise in Oracle's words, and the constructs refused by name.
#include "DisplayText.h"
#include "TestSchema.h"

#include <cmath>

using oracle::Binds;
using oracle::Value;

namespace {

struct StatementCase {
    const char* name;
    const char* sql;
    Binds binds;
    const char* expected; // first column of the first row, as Oracle would print it
};

class StatementTest : public TestPlant {
protected:
    std::string firstValue(const std::string& sql, const Binds& binds = {})
    {
        return oracle::displayText(session->queryValue(sql, binds), session->state().nls());
    }
};

TEST_F(StatementTest, oracleStatements_returnWhatOracleReturns)
{
    const StatementCase cases[] = {
        {"qualified table", "select count(*) from orbis_pcp.linha", {}, "3"},
        {"positional bind", "SELECT DESCRICAO FROM ORBIS_PCP.LINHA WHERE ID = :1", {{"1", Value::real(2)}}, "Linha B"},
        {"unqualified table as a synonym", "select descricao from linha where id = :id", {{"ID", Value::real(1)}},
         "Linha A"},
        {"bind name in another case", "select descricao from orbis_pcp.linha where id = :Id_Linha",
         {{"ID_LINHA", Value::real(3)}}, "linha c"},
        {"one bind used twice", "select count(*) from orbis_pcp.linha where id = :x or codigo_empresa = :x",
         {{"x", Value::real(1)}}, "2"},
        {"schema.table.column", "select orbis_pcp.linha.descricao from orbis_pcp.linha where orbis_pcp.linha.id = 3",
         {}, "linha c"},
        {"alias.column", "select l.descricao from orbis_pcp.linha l where l.id = 2", {}, "Linha B"},
        {"comma join with unqualified names", "select e.razao_social from linha l, empresa e "
                                              "where e.codigo_empresa = l.codigo_empresa and l.id = 2",
         {}, "Outra"},
        {"ANSI outer join", "select count(*) from orbis_pcp.linha l left outer join orbis_fis.empresa e "
                            "on e.codigo_empresa = l.codigo_empresa and e.codigo_empresa = 2",
         {}, "3"},
        {"subquery in FROM", "select max(x) from (select id x from linha) t", {}, "3"},
        {"IN over a subquery", "select count(*) from orbis_pcp.linha where codigo_empresa in "
                               "(select codigo_empresa from orbis_fis.empresa where razao_social = 'Outra')",
         {}, "1"},
        {"package function without parentheses", "select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual", {}, "1"},
        {"package function without schema", "select pkg_orbis.get_empresa() from dual", {}, "1"},
        {"schema function", "select orbis_ven.dobro(21) from dual", {}, "42"},
        {"routine inside WHERE", "select descricao from orbis_pcp.linha where codigo_empresa = "
                                 "ORBIS.PKG_ORBIS.GET_EMPRESA and id > 1",
         {}, "linha c"},
        {"empty string is NULL", "select nvl('', 'vazio') from dual", {}, "vazio"},
        {"empty bound text is NULL", "select count(*) from orbis_pcp.linha where descricao = :d or :d is null",
         {{"d", Value::text("")}}, "3"},
        {"MINUS", "select id from orbis_pcp.linha minus select id from orbis_pcp.linha where id > 1", {}, "1"},
        {"USER", "select user from dual", {}, "ORBIS"},
        {"comments and markers pass through", "SELECT /*ROTINASBALANCA*/ descricao FROM orbis_pcp.linha -- fim\n"
                                              " WHERE id = 1",
         {}, "Linha A"},
        {"quoted column name", "select \"DESCRICAO\" from orbis_pcp.linha where id = 1", {}, "Linha A"},
        {"LIKE tells case apart", "select count(*) from orbis_pcp.linha where descricao like 'Linha%'", {}, "2"},
        {"DEFAULT SYSDATE filled", "select count(*) from orbis_pcp.linha where data_criacao > sysdate - 1", {}, "3"},
        {"FOR UPDATE reads the rows it locks", "select descricao from orbis_pcp.linha where id = 2 for update", {},
         "Linha B"},
        {"text with a colon is not a bind", "select 'a:b' from dual", {}, "a:b"},
        {"|| writes numbers as Oracle", "select 'caixa ' || :n from dual", {{"n", Value::real(42)}}, "caixa 42"},
        {"|| skips NULL", "select 'a' || null || :vazio || 'b' from dual", {{"vazio", Value::text("")}}, "ab"},
        {"|| of NULLs is NULL", "select nvl(null || null, 'vazio') from dual", {}, "vazio"},
        {"|| ranks with + and -", "select 1 + 2 || 3 - 1 from dual", {}, "32"},
        {"* binds tighter than ||", "select 2 || 3 * 4 from dual", {}, "212"},
        {"division of integers is exact", "select 25 / 2 from dual", {}, "12.5"},
        {"division left to right", "select 100 / 4 / 5 - 7 * 5 / 100 from dual", {}, "4.65"},
        {"an hour is 1/24 of a day", "select round((sysdate - (sysdate - 1/24)) * 24, 6) from dual", {}, "1"},
        {"|| over names, calls and CASE", "select l.descricao || '-' || orbis_ven.dobro(l.id) || "
                                          "case when l.id > 2 then '!' end from linha l where l.id = 3",
         {}, "linha c-6!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            EXPECT_EQ(firstValue(c.sql, c.binds), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(StatementTest, columnNames_areUpperCaseUnlessQuoted)
{
    auto cursor = session->query("SELECT SYSDATE \"Data\", user \"USER\", id, descricao d, count(*) FROM linha "
                                 "group by id, descricao");
    EXPECT_EQ(cursor.columns(), (std::vector<std::string>{"Data", "USER", "ID", "D", "COUNT(*)"}));
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.value("data").type(), oracle::ValueType::Date) << "SYSDATE is a date, found by any case";
    EXPECT_EQ(cursor.value("DATA").type(), oracle::ValueType::Date);
}

TEST_F(StatementTest, dateColumnsAndSysdate_areDates)
{
    EXPECT_EQ(session->queryValue("select data_criacao from orbis_pcp.linha where id = 1").type(),
              oracle::ValueType::Date);
    const double sysdate = session->queryValue("SELECT SYSDATE \"Data\" FROM DUAL").asDouble();
    EXPECT_EQ(sysdate, std::round(sysdate * 86400) / 86400) << "SYSDATE holds whole seconds";
}

TEST_F(StatementTest, clockOffset_movesSysdate)
{
    const double local = session->queryValue("select sysdate from dual").asDouble();
    session->state().setClockOffsetSeconds(3 * 3600);
    const double server = session->queryValue("select sysdate from dual").asDouble();
    EXPECT_NEAR(server - local, 0.125, 2.0 / 86400);
}

TEST_F(StatementTest, dml_deleteWithoutFromAndAliasesAndRowCounts)
{
    EXPECT_EQ(session->execute("DELETE ORBIS_PCP.LINHA l WHERE l.ID = 3"), 1);
    EXPECT_EQ(session->execute("delete from orbis_pcp.linha where id = 99"), 0);
    EXPECT_EQ(session->execute("update orbis_pcp.linha l set l.descricao = 'X' where l.codigo_empresa = :e",
                               {{"e", Value::real(1)}}),
              1);
    EXPECT_EQ(session->execute("UPDATE linha SET descricao = 'Y', codigo_empresa = 3 WHERE id = 2"), 1);
    EXPECT_EQ(session->queryValue("select count(*) from linha where codigo_empresa = 3").asInteger(), 1);
    EXPECT_EQ(session->execute("insert into orbis_pcp.linha (id, descricao) select id + 10, descricao from "
                               "orbis_pcp.linha"),
              2);
}

TEST_F(StatementTest, textBoundToNumberAndDateColumns_isConvertedUnderTheSessionNls)
{
    session->execute("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_FORMAT = 'DD/MM/YYYY'");
    const char* insertNumber = "INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )";
    const char* insertDate = "INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )";
    const char* insertText = "INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )";
    session->execute(insertNumber, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("1234,5")}});
    session->execute(insertDate, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("15/12/2026")}});
    session->execute(insertText, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("")}});
    session->execute(insertText, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::real(2.5)}});

    EXPECT_EQ(session->queryValue("select sum(numero) from orbis.clausula_in where chave = 9"), Value::real(1234.5));
    EXPECT_EQ(session->queryValue("select to_char(data, 'DD/MM/YYYY') from orbis.clausula_in where data is not null"),
              Value::text("15/12/2026"));
    EXPECT_EQ(session->queryValue("select count(*) from orbis.clausula_in where chave = 9 and numero is null "
                                  "and data is null and caracter is null"),
              Value::integer(1))
        << "an empty text is stored as NULL";
    EXPECT_EQ(session->queryValue("select caracter from orbis.clausula_in where caracter is not null"),
              Value::text("2,5"));

    session->execute("update orbis.clausula_in set numero = :n where numero is not null", {{"n", Value::text("7,25")}});
    EXPECT_EQ(session->queryValue("select numero from orbis.clausula_in where numero is not null"), Value::real(7.25));
    EXPECT_EQ(oraCodeOf([&] { session->execute(insertNumber, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("1.234,5x")}}); }),
              1722);
    EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.linha where id in "
                                  "(select numero from orbis.clausula_in where chave = 9)"),
              Value::integer(0));
}

TEST_F(StatementTest, alterSessionDateLanguage_namesDaysAndMonthsInIt)
{
    const char* label = "select to_char(to_date('16/03/2024', 'DD/MM/YYYY'), 'Dy DD Mon YYYY') from dual";
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"'AMERICAN'", "Sat 16 Mar 2024"},
        {"'BRAZILIAN PORTUGUESE'", "Sáb 16 Mar 2024"},
        {"english", "Sat 16 Mar 2024"},
        {"'Portuguese'", "Sáb 16 Mar 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        session->execute(std::string("ALTER SESSION SET NLS_DATE_LANGUAGE = ") + c.language);
        EXPECT_EQ(firstValue(label), c.expected);
    }
    EXPECT_EQ(session->queryValue("select to_char(to_date('SÁBADO, 16 DE MARÇO DE 2024', "
                                  "'DAY, DD \"DE\" MONTH \"DE\" YYYY'), 'DD/MM/YYYY') from dual"),
              Value::text("16/03/2024"));
    EXPECT_EQ(oraCodeOf([&] { session->execute("ALTER SESSION SET NLS_DATE_LANGUAGE = 'KLINGON'"); }), 12705);
    EXPECT_EQ(firstValue(label), "Sáb 16 Mar 2024") << "a refused language leaves the session's";
}

TEST_F(StatementTest, failures_carryOracleErrorNumbers)
{
    struct ErrorCase {
        const char* name;
        const char* sql;
        int code;
    };
    const ErrorCase cases[] = {
        {"missing table", "select * from orbis_pcp.nao_existe", 942},
        {"missing unqualified table", "select * from nao_existe", 942},
        {"missing column", "select nada from orbis_pcp.linha", 904},
        {"quoted name is never a string", "select \"NAO_EXISTE\" from dual", 904},
        {"unknown function", "select nao_existe(1) from dual", 904},
        {"duplicate key", "insert into orbis_pcp.linha (id, descricao) values (1, 'dup')", 1},
        {"NULL into NOT NULL", "insert into orbis_pcp.linha (id) values (10)", 1400},
        {"unbound parameter", "select * from dual where :a = 1", 1008},
        {"missing sequence", "select orbis_pcp.sq_nao_existe.nextval from dual", 2289},
        {"a second statement", "select 1 from dual; delete orbis_pcp.linha", 911},
        {"unterminated text", "select 'abc from dual", 1756},
        {"missing parent", "insert into orbis_ven.item (id, linha_id) values (2, 99)", 2291},
        {"existing child", "delete orbis_pcp.linha where id = 1", 2292},
        {"wrong argument count", "select orbis_ven.dobro(1, 2) from dual", 6550},
        {"syntax error", "select from where", 900},
        {"existing table", "create table orbis_pcp.linha (id number)", 955},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oraCodeOf([&] { session->queryValue(c.sql); }), c.code);
    }
    EXPECT_EQ(oracleErrorOf([&] { session->execute("insert into orbis_pcp.linha (id) values (10)"); }, 1400),
              "ORA-01400: cannot insert NULL into (\"ORBIS_PCP\".\"LINHA\".\"DESCRICAO\")");
    // A unique index on an expression is named, as Oracle names every constraint.
    session->execute("create unique index orbis_pcp.uk_linha_descricao on orbis_pcp.linha (upper(descricao))");
    EXPECT_EQ(oracleErrorOf([&] { session->execute("insert into orbis_pcp.linha (id, descricao) values (10, 'LINHA A')"); }, 1),
              "ORA-00001: unique constraint (ORBIS_PCP.UK_LINHA_DESCRICAO) violated");
}

TEST_F(StatementTest, unsupportedConstructs_failNamingTheConstruct)
{
    struct UnsupportedCase {
        const char* sql;
        const char* construct;
    };
    const UnsupportedCase cases[] = {
        {"select l.id from orbis_pcp.linha l, orbis_fis.empresa e where l.codigo_empresa = e.codigo_empresa(+)",
         "(+)"},
        {"select id from orbis_pcp.linha start with id = 1 connect by prior id = codigo_empresa", "CONNECT BY"},
        {"select id from orbis_pcp.linha where rownum = 1", "ROWNUM"},
        {"begin if 1 = 1 then null; end if; end;", "IF"},
        {"BEGIN FOR r IN (select id from linha) LOOP null; END LOOP; END;", "FOR"},
        {"declare x number; begin null; end;", "DECLARE"},
        {"select id from orbis_pcp.linha for update nowait", "FOR UPDATE"},
        {"select id from orbis_pcp.linha for update of descricao", "FOR UPDATE"},
        {"merge into orbis_pcp.linha l using dual on (1 = 1) when matched then update set descricao = 'x'",
         "MERGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string message = oracleErrorOf([&] { session->execute(c.sql); }, 3001);
        EXPECT_NE(message.find(c.construct), std::string::npos) << message;
        EXPECT_NE(message.find("not supported by the embedded database"), std::string::npos) << message;
    }
}

TEST_F(StatementTest, cachedStatement_seesTablesCreatedByAnotherSession)
{
    const char* sql = "select count(*) from nova";
    EXPECT_EQ(oraCodeOf([&] { session->queryValue(sql); }), 942);
    auto other = open();
    other->execute("create table orbis_mat.nova (id number)");
    other->execute("insert into orbis_mat.nova values (1)");
    EXPECT_EQ(session->queryValue(sql), Value::integer(1));
}

} // namespace
