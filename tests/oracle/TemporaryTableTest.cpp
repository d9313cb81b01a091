// Global temporary tables as Oracle keeps them: one definition for every session, rows private
// to the session that wrote them, kept until deleted, until the session ends (ON COMMIT
// PRESERVE ROWS) or until the commit (ON COMMIT DELETE ROWS). Two sessions on one file stand
// for two stations handing over their candidate lists at the same moment.
#include "TestSchema.h"

#include <thread>

using oracle::Binds;
using oracle::CallContext;
using oracle::Value;

namespace {

class TemporaryTableTest : public TestPlant {
protected:
    void SetUp() override
    {
        routines->addFunction("ORBIS.CONTA_LISTA", 1, 1, [](CallContext& c, const std::vector<Value>& args) {
            return c.queryValue("select count(*) from orbis.lista where chave = :chave", {{"chave", args[0]}});
        });
        routines->addProcedure("ORBIS.ACRESCENTA_LISTA", 2, 2, [](CallContext& c, const std::vector<Value>& args) {
            c.execute("insert into orbis.lista (chave, numero) values (:chave, :numero)",
                      {{"chave", args[0]}, {"numero", args[1]}});
            return Value::null();
        });
        TestPlant::SetUp();
        session->execute("CREATE GLOBAL TEMPORARY TABLE ORBIS.LISTA (CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER(5,1)) "
                         "ON COMMIT PRESERVE ROWS");
        session->execute("CREATE INDEX ORBIS.IX_LISTA_CHAVE ON ORBIS.LISTA (CHAVE)");
    }

    static void handOver(oracle::Session& s, std::initializer_list<int> numbers)
    {
        s.execute("DELETE ORBIS.LISTA WHERE CHAVE = :Chave", {{"Chave", Value::integer(9)}});
        for (int n : numbers)
            s.execute("INSERT INTO ORBIS.LISTA (CHAVE, NUMERO) VALUES (:CHAVE, :DADOS)",
                      {{"CHAVE", Value::integer(9)}, {"DADOS", Value::integer(n)}});
    }

    // The session's list under key 9, in order, as "1,2".
    static std::string list(oracle::Session& s)
    {
        std::string text;
        auto cursor = s.query("select numero from orbis.lista where chave = 9 order by numero");
        while (cursor.next())
            text += (text.empty() ? "" : ",") + cursor.value(0).asText();
        return text;
    }
};

TEST_F(TemporaryTableTest, twoStations_interleavingDeleteInsertAndRead_seeOnlyTheirOwnRows)
{
    auto other = open();
    handOver(*session, {1, 2});
    handOver(*other, {3});
    EXPECT_EQ(list(*session), "1,2");
    EXPECT_EQ(list(*other), "3");

    session->execute("DELETE ORBIS.LISTA WHERE CHAVE = 9");
    EXPECT_EQ(list(*other), "3") << "a delete reaches only the session's own rows";
    other->execute("INSERT INTO ORBIS.LISTA (CHAVE, NUMERO) VALUES (9, 1)");
    EXPECT_EQ(list(*session), "");
    EXPECT_EQ(other->execute("UPDATE ORBIS.LISTA SET NUMERO = NUMERO + 10"), 2);
    EXPECT_EQ(list(*other), "11,13");

    // The lists as the station's order queries use them: inside a subquery, unqualified too.
    handOver(*session, {2, 3});
    EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.linha l where l.id in "
                                  "(select c.numero from lista c where c.chave = 9)"),
              Value::integer(2));
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.linha l where l.id in "
                                "(select c.numero from orbis.lista c where c.chave = 9)"),
              Value::integer(0));
    session->transaction([&] {
        handOver(*session, {1});
        EXPECT_EQ(list(*session), "1") << "a transaction sees its own rows";
    });
    EXPECT_EQ(list(*session), "1");
    EXPECT_EQ(list(*other), "11,13");
}

TEST_F(TemporaryTableTest, rows_lastUntilTheSessionEnds)
{
    auto other = open();
    handOver(*other, {5});
    handOver(*session, {7});
    other.reset();
    auto reopened = open();
    EXPECT_EQ(list(*reopened), "");
    EXPECT_EQ(list(*session), "7");
}

TEST_F(TemporaryTableTest, tableCreatedWhileAnotherSessionIsOpen_keepsRowsApartThereToo)
{
    auto other = open();
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.linha"), Value::integer(3));
    session->execute("CREATE GLOBAL TEMPORARY TABLE ORBIS.NOVA (N NUMBER) ON COMMIT PRESERVE ROWS");
    session->execute("insert into orbis.nova (n) values (1)");
    other->execute("insert into orbis.nova (n) values (2)");
    EXPECT_EQ(other->queryValue("select sum(n) from orbis.nova"), Value::integer(2));
    EXPECT_EQ(session->queryValue("select sum(n) from orbis.nova"), Value::integer(1));
}

TEST_F(TemporaryTableTest, storedRoutines_seeAndWriteTheCallingSessionsRows)
{
    auto other = open();
    handOver(*session, {1, 2});
    other->execute("BEGIN ORBIS.ACRESCENTA_LISTA(9, 4); END;");
    EXPECT_EQ(list(*other), "4");
    EXPECT_EQ(session->queryValue("select orbis.conta_lista(9) from dual"), Value::integer(2));
    EXPECT_EQ(other->queryValue("select orbis.conta_lista(9) from dual"), Value::integer(1));
}

TEST_F(TemporaryTableTest, openCursor_doesNotBlockTheSessionsWrites)
{
    handOver(*session, {1, 2, 3});
    auto cursor = session->query("select numero from orbis.lista where chave = 9");
    ASSERT_TRUE(cursor.next());
    EXPECT_NO_THROW(handOver(*session, {4}));
    cursor.close();
    EXPECT_EQ(list(*session), "4");
}

TEST_F(TemporaryTableTest, concurrentStations_neverSeeAnotherStationsList)
{
    constexpr int kCycles = 150;
    auto cycles = [&](oracle::Session& s, int first, int& foreign) {
        for (int i = 0; i < kCycles; ++i) {
            handOver(s, {first, first + 1});
            if (list(s) != std::to_string(first) + "," + std::to_string(first + 1))
                ++foreign;
        }
    };
    auto other = open();
    int foreignA = 0, foreignB = 0;
    std::thread a([&] { cycles(*session, 10, foreignA); });
    std::thread b([&] { cycles(*other, 20, foreignB); });
    a.join();
    b.join();
    EXPECT_EQ(foreignA, 0);
    EXPECT_EQ(foreignB, 0);
}

TEST_F(TemporaryTableTest, definition_isSharedWithItsColumnLimits)
{
    auto other = open();
    EXPECT_EQ(oraCodeOf([&] { other->execute("insert into orbis.lista (numero) values (1)"); }), 1400);
    other->execute("insert into orbis.lista (chave, numero) values (9, 2.25)");
    EXPECT_EQ(list(*other), "2.3");
    EXPECT_EQ(oraCodeOf([&] { other->execute("insert into orbis.lista (chave, numero) values (9, 10000)"); }), 1438);
    session->execute("DROP TABLE ORBIS.LISTA");
    EXPECT_EQ(oraCodeOf([&] { session->query("select count(*) from orbis.lista"); }), 942);
}

TEST_F(TemporaryTableTest, deleteRowsTables_emptyAtEachCommit)
{
    session->execute("CREATE GLOBAL TEMPORARY TABLE ORBIS.PASSO (N NUMBER)");
    session->execute("insert into orbis.passo (n) values (1)");
    EXPECT_EQ(session->queryValue("select count(*) from orbis.passo"), Value::integer(0))
        << "a statement that commits by itself commits its rows away";
    session->begin();
    session->execute("insert into orbis.passo (n) values (1)");
    session->execute("insert into orbis.passo (n) values (2)");
    EXPECT_EQ(session->queryValue("select sum(n) from orbis.passo"), Value::integer(3));
    session->commit();
    EXPECT_EQ(session->queryValue("select count(*) from orbis.passo"), Value::integer(0));
}

TEST_F(TemporaryTableTest, unsupportedDefinitions_failAsOracleWould)
{
    EXPECT_EQ(oraCodeOf([&] {
                  session->execute("CREATE GLOBAL TEMPORARY TABLE ORBIS.FILHA (ID NUMBER REFERENCES "
                                   "ORBIS_PCP.LINHA (ID)) ON COMMIT PRESERVE ROWS");
              }),
              14455);
    EXPECT_EQ(oraCodeOf([&] {
                  session->execute("CREATE GLOBAL TEMPORARY TABLE ORBIS.X (ID NUMBER) ON COMMIT KEEP ROWS");
              }),
              905);
    EXPECT_EQ(oraCodeOf([&] { session->execute("CREATE VIEW ORBIS.V_LISTA AS SELECT NUMERO FROM ORBIS.LISTA"); }),
              3001);
}

} // namespace
