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
