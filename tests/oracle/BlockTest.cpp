// Flat anonymous blocks: calls of stored procedures with bound arguments, assignments to package
// variables and DML, committed as one unit; the session state those calls change; and
// transactions a caller opens around several statements.
#include "TestSchema.h"
#include "../ThreadAdormecida.h"

#include <atomic>
#include <thread>

using oracle::Value;

namespace {

class BlockTest : public TestPlant {
protected:
    double empresa(oracle::Session& s) { return s.queryValue("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual").asDouble(); }
    std::int64_t lines() { return session->queryValue("select count(*) from orbis_pcp.linha").asInteger(); }
};

TEST_F(BlockTest, procedureCallWithBind_changesOnlyItsOwnSessionsState)
{
    auto other = open();
    session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(7)}});
    EXPECT_EQ(empresa(*session), 7);
    EXPECT_EQ(empresa(*other), 1) << "package state belongs to the session";
    other->execute("begin orbis.pkg_orbis.v_empresa := 5 + 1; end;");
    EXPECT_EQ(empresa(*other), 6);
    EXPECT_EQ(empresa(*session), 7);
}

TEST_F(BlockTest, blockForms_asTheModuleWritesThem)
{
    session->execute(" begin \n   orbis_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ",
                     {{"ID_LAYOUT_EXP", Value::real(1)}});
    EXPECT_EQ(session->queryValue("select count(*) from orbis_ven.item where usado_em is not null"), Value::integer(1));

    session->execute("BEGIN  ORBIS_PCP.PKG_TESTE.REGISTRA(4, 'Quatro');  DELETE ORBIS_PCP.LINHA WHERE ID = 3;END;");
    EXPECT_EQ(session->queryValue("select descricao from linha where id = 4"), Value::text("Quatro"));
    EXPECT_EQ(lines(), 3);

    session->execute("begin null; pkg_teste.registra(:id, upper(:d)); commit; end;",
                     {{"id", Value::real(5)}, {"d", Value::text("cinco")}});
    EXPECT_EQ(session->queryValue("select descricao from linha where id = 5"), Value::text("CINCO"));
}

TEST_F(BlockTest, failingStatement_rollsBackTheWholeBlock)
{
    const int code = oraCodeOf([&] {
        session->execute("begin insert into orbis_pcp.linha (id, descricao) values (50, 'x'); "
                         "orbis_pcp.pkg_teste.registra(51, 'y'); "
                         "insert into orbis_pcp.linha (id, descricao) values (50, 'dup'); end;");
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lines(), 3) << "rows 50 and 51 must not remain";
}

TEST_F(BlockTest, callerTransaction_commitsTogetherAndRollsBackOnError)
{
    auto other = open();
    session->transaction([&] {
        session->execute("create table orbis_pcp.lote (id number primary key)");
        session->execute("insert into orbis_pcp.lote (id) values (1)");
        session->execute("insert into orbis_pcp.linha (id, descricao) values (60, 'sessenta')");
        EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.lote").asInteger(), 1)
            << "the transaction reads its own changes";
    });
    EXPECT_EQ(other->queryValue("select count(*) from lote").asInteger(), 1) << "committed, and found unqualified";
    EXPECT_EQ(other->queryValue("select descricao from linha where id = 60"), Value::text("sessenta"));

    EXPECT_THROW(session->transaction([&] {
        session->execute("insert into orbis_pcp.lote (id) values (2)");
        session->execute("create table orbis_pcp.outra (id number)");
        session->execute("insert into orbis_pcp.lote (id) values (1)");
    }),
                 oracle::Error);
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.lote").asInteger(), 1);
    EXPECT_EQ(oraCodeOf([&] { session->queryValue("select count(*) from orbis_pcp.outra"); }), 942)
        << "the table created inside is rolled back too";
}

// begin/commit/rollback hold the same transaction for callers whose statements come one call at
// a time; a body transaction inside joins it, and another thread's write waits for its end.
TEST_F(BlockTest, explicitTransaction_commitsOrRollsBackWhatCameBetween)
{
    auto other = open();
    session->begin();
    EXPECT_TRUE(session->inTransaction());
    session->execute("insert into orbis_pcp.linha (id, descricao) values (61, 'a')");
    session->transaction([&] { session->execute("insert into orbis_pcp.linha (id, descricao) values (62, 'b')"); });
    EXPECT_EQ(session->queryValue("select count(*) from orbis_pcp.linha where id > 60").asInteger(), 2);
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.linha where id > 60").asInteger(), 0);
    std::atomic<bool> written = false;
    std::atomic<pid_t> writerThread = 0;
    std::thread writer([&] {
        writerThread = gettid();
        session->execute("insert into orbis_pcp.linha (id, descricao) values (63, 'c')");
        written = true;
    });
    EXPECT_TRUE(aguardarThreadAdormecida(writerThread, [&] { return written.load(); }));
    EXPECT_FALSE(written) << "another thread's write must wait for the transaction";
    session->rollback();
    writer.join();
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.linha where id > 60").asInteger(), 1);
    EXPECT_EQ(other->queryValue("select count(*) from orbis_pcp.linha where id = 63").asInteger(), 1);

    session->begin();
    session->execute("create table orbis_pcp.lote (id number primary key)");
    session->execute("insert into orbis_pcp.lote (id) values (1)");
    session->commit();
    EXPECT_EQ(other->queryValue("select count(*) from lote").asInteger(), 1) << "committed, and found unqualified";

    EXPECT_THROW(session->commit(), std::logic_error);
    EXPECT_THROW(session->rollback(), std::logic_error);
    session->begin();
    EXPECT_THROW(session->begin(), std::logic_error);
    session->rollback();
}

// Rows read FOR UPDATE inside a transaction stay locked until it ends: another connection's write
// of them waits, and then finds what the transaction wrote.
TEST_F(BlockTest, selectForUpdate_locksTheRowsUntilTheTransactionEnds)
{
    auto other = open();
    session->begin();
    EXPECT_EQ(session->queryValue("select descricao from orbis_pcp.linha where id = 1 for update").asText(), "Linha A");
    std::atomic<bool> written = false;
    std::atomic<pid_t> writerThread = 0;
    std::thread writer([&] {
        writerThread = gettid();
        other->execute("update orbis_pcp.linha set descricao = descricao || ' 2' where id = 1");
        written = true;
    });
    EXPECT_TRUE(aguardarThreadAdormecida(writerThread, [&] { return written.load(); }));
    EXPECT_FALSE(written) << "the locked row must not be written by another connection";
    session->execute("update orbis_pcp.linha set descricao = descricao || ' 1' where id = 1");
    session->commit();
    writer.join();
    EXPECT_EQ(other->queryValue("select descricao from orbis_pcp.linha where id = 1").asText(), "Linha A 1 2");
}

TEST_F(BlockTest, badCalls_failAsPlSqlWould)
{
    struct BadCall {
        const char* sql;
        const char* message;
    };
    const BadCall cases[] = {
        {"begin orbis.pkg_nao_existe.faz; end;", "PLS-00201"},
        {"begin orbis.pkg_orbis.set_empresa(1, 2); end;", "PLS-00306"},
        {"begin orbis.pkg_orbis.get_empresa; end;", "PLS-00221"},
        {"begin orbis.pkg_orbis.nao_existe := 1; end;", "PLS-00201"},
        {"begin orbis.pkg_orbis.set_empresa(1) end;", "PLS-00103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string message = oracleErrorOf([&] { session->execute(c.sql); }, 6550);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(BlockTest, setRole_isCheckedByTheDatabasesVerifier)
{
    EXPECT_EQ(oraCodeOf([&] { session->execute("SET ROLE ORBIS_USER IDENTIFIED BY segredo"); }), 1919);
    routines->setRoleVerifier([](oracle::CallContext& c, const std::string& role, const std::string& password) {
        const Value stored = c.queryValue("select 'SEGREDO' from dual");
        if (role != "ORBIS_USER" || password != stored.asText())
            throw oracle::Error(1979, "missing or invalid password for role '" + role + "'");
    });
    auto verified = open();
    EXPECT_EQ(oraCodeOf([&] { verified->execute("SET ROLE ORBIS_USER IDENTIFIED BY errado"); }), 1979);
    EXPECT_FALSE(verified->state().roleEnabled("ORBIS_USER"));
    verified->execute("SET ROLE ORBIS_USER IDENTIFIED BY segredo");
    EXPECT_TRUE(verified->state().roleEnabled("ORBIS_USER"));
}

} // namespace
