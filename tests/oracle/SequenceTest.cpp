// Sequences: NEXTVAL and CURRVAL as Oracle gives them, unique across sessions and threads,
// kept in the database file.
#include "TestSchema.h"

#include <algorithm>
#include <set>
#include <thread>

using oracle::Value;

namespace {

class SequenceTest : public TestPlant {
protected:
    void SetUp() override
    {
        TestPlant::SetUp();
        session->execute("CREATE SEQUENCE ORBIS_PCP.SQ_TESTE START WITH 10 INCREMENT BY 5 NOCACHE");
    }
    std::int64_t next(oracle::Session& s, const char* name = "ORBIS_PCP.SQ_TESTE")
    {
        return s.queryValue(std::string("SELECT ") + name + ".NEXTVAL SEQUENCIAL FROM DUAL").asInteger();
    }
};

TEST_F(SequenceTest, nextvalAndCurrval_followTheDefinition)
{
    EXPECT_EQ(oraCodeOf([&] { session->queryValue("select orbis_pcp.sq_teste.currval from dual"); }), 8002);
    EXPECT_EQ(next(*session), 10);
    EXPECT_EQ(next(*session, "sq_teste"), 15) << "unqualified name resolves like a synonym";
    EXPECT_EQ(session->queryValue("select orbis_pcp.sq_teste.currval from dual").asInteger(), 15);

    session->execute("insert into orbis_pcp.linha (id, descricao) values (orbis_pcp.sq_teste.nextval, 'seq')");
    EXPECT_EQ(session->queryValue("select descricao from linha where id = 20"), Value::text("seq"));

    session->execute("create sequence orbis.sq_desce increment by -1");
    EXPECT_EQ(next(*session, "orbis.sq_desce"), -1);
}

TEST_F(SequenceTest, definitionErrors_areOracles)
{
    EXPECT_EQ(oraCodeOf([&] { session->execute("create sequence orbis_pcp.sq_teste"); }), 955);
    EXPECT_EQ(oraCodeOf([&] { next(*session, "ORBIS_PCP.SQ_NAO_EXISTE"); }), 2289);
    EXPECT_EQ(oraCodeOf([&] { next(*session, "SQ_NAO_EXISTE"); }), 2289);
    session->execute("drop sequence orbis_pcp.sq_teste");
    EXPECT_EQ(oraCodeOf([&] { next(*session); }), 2289);
    EXPECT_EQ(oraCodeOf([&] { session->execute("drop sequence orbis_pcp.sq_teste"); }), 2289);
}

TEST_F(SequenceTest, nextval_isDrawnOncePerRowHoweverOftenTheStatementNamesIt)
{
    auto cursor = session->query("select orbis_pcp.sq_teste.currval, sq_teste.nextval, orbis_pcp.sq_teste.nextval "
                                 "from dual");
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.row(), (std::vector<Value>{Value::integer(10), Value::integer(10), Value::integer(10)}))
        << "CURRVAL in a statement that draws NEXTVAL is the row's new value, wherever it stands";
    EXPECT_EQ(next(*session), 15) << "the next statement draws again";

    EXPECT_EQ(session->execute("insert into orbis_pcp.linha (id, descricao) select orbis_pcp.sq_teste.nextval, "
                               "'L' || orbis_pcp.sq_teste.nextval from orbis_pcp.linha"),
              3);
    EXPECT_EQ(session->queryValue("select count(*) from linha where id in (20, 25, 30) and descricao = 'L' || id"),
              Value::integer(3))
        << "one value per row, the same in both columns";

    session->execute("insert into orbis.clausula_in (chave) values (1)");
    session->execute("insert into orbis.clausula_in (chave) values (2)");
    EXPECT_EQ(session->execute("update orbis.clausula_in set numero = orbis_pcp.sq_teste.nextval * 10, "
                               "chave = orbis_pcp.sq_teste.nextval"),
              2);
    EXPECT_EQ(session->queryValue("select count(distinct chave) from orbis.clausula_in where numero = chave * 10 "
                                  "and chave in (35, 40)"),
              Value::integer(2));
}

TEST_F(SequenceTest, sequenceWhereOracleRefusesIt_isOra02287AndDrawsNothing)
{
    const char* const refused[] = {
        "select id from orbis_pcp.linha where id = orbis_pcp.sq_teste.nextval",
        "select (select orbis_pcp.sq_teste.nextval from dual) from dual",
        "select count(*) from orbis_pcp.linha where id in (select sq_teste.nextval from dual)",
        "update orbis_pcp.linha set codigo_empresa = (select orbis_pcp.sq_teste.nextval from dual)",
        "update orbis_pcp.linha set codigo_empresa = 1 where id = nvl(orbis_pcp.sq_teste.nextval, 0)",
        "delete orbis_pcp.linha where id = orbis_pcp.sq_teste.currval",
        "select distinct orbis_pcp.sq_teste.nextval from orbis_pcp.linha",
        "select orbis_pcp.sq_teste.nextval from orbis_pcp.linha order by 1",
        "select codigo_empresa, max(orbis_pcp.sq_teste.nextval) from orbis_pcp.linha group by codigo_empresa",
        "select orbis_pcp.sq_teste.nextval from dual union select 1 from dual",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(oracleErrorOf([&] { session->execute(sql); }, 2287), "ORA-02287: sequence number not allowed here");
    }
    EXPECT_EQ(next(*session), 10);
}

TEST_F(SequenceTest, valuesAreUniqueAcrossSessionsAndThreads_andSurviveReopening)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::vector<std::int64_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto own = open();
            for (int i = 0; i < kEach; ++i)
                drawn[t].push_back(next(*own));
        });
    }
    for (auto& t : threads)
        t.join();
    std::set<std::int64_t> all;
    for (const auto& values : drawn) {
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "each session sees increasing values";
        all.insert(values.begin(), values.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
    session.reset();
    auto reopened = open();
    EXPECT_EQ(next(*reopened), 10 + 5 * kThreads * kEach);
}

} // namespace
