// Several sessions, threads and processes on one database file, read consistency of cursors,
// and durability: what was committed is there after the writer dies, and in the file alone once
// the last session has closed.
#include "TestSchema.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using oracle::Value;

namespace {

class ConcurrencyTest : public TestPlant {
protected:
    std::int64_t count(const char* where = "1 = 1")
    {
        return session->queryValue(std::string("select count(*) from orbis_pcp.linha where ") + where).asInteger();
    }

    // Runs body in a child process and returns how the child ended.
    template <typename Body>
    int inChildProcess(Body body)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(ConcurrencyTest, writersInSeveralSessionsAndThreads_loseNothing)
{
    constexpr int kRows = 100;
    auto insertRows = [&](oracle::Session& s, int first) {
        for (int i = 0; i < kRows; ++i)
            s.execute("insert into orbis_pcp.linha (id, descricao) values (:id, 't')", {{"id", Value::real(first + i)}});
    };
    auto other = open();
    std::thread a([&] { insertRows(*other, 1000); });
    std::thread b([&] { insertRows(*session, 2000); });
    std::thread c([&] { insertRows(*session, 3000); }); // two threads sharing one session
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(count("descricao = 't'"), 3 * kRows);
}

TEST_F(ConcurrencyTest, cursor_seesTheDataAsOfItsOpening)
{
    auto cursor = session->query("select id from orbis_pcp.linha order by id");
    ASSERT_TRUE(cursor.next());
    session->execute("insert into orbis_pcp.linha (id, descricao) values (10, 'nova')");
    int seen = 1;
    while (cursor.next())
        ++seen;
    EXPECT_EQ(seen, 3) << "the open cursor keeps its snapshot";
    EXPECT_EQ(count(), 4) << "a new query sees the committed row";
}

TEST_F(ConcurrencyTest, anotherProcess_writesToTheSameFile)
{
    const int status = inChildProcess([&] {
        auto child = oracle::Session::open(database.path(), {"ORBIS", routines});
        for (int i = 0; i < 50; ++i)
            child->execute("insert into orbis_pcp.linha (id, descricao) values (:id, 'filho')",
                           {{"id", Value::real(500 + i)}});
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(count("descricao = 'filho'"), 50);
}

TEST_F(ConcurrencyTest, committedRow_survivesTheWriterBeingKilled)
{
    session.reset();
    const int status = inChildProcess([&] {
        auto child = oracle::Session::open(database.path(), {"ORBIS", routines});
        child->execute("insert into orbis_pcp.linha (id, descricao) values (77, 'caixa')");
        raise(SIGKILL); // no clean close, no checkpoint
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    session = open();
    EXPECT_EQ(session->queryValue("select descricao from orbis_pcp.linha where id = 77"), Value::text("caixa"));
}

TEST_F(ConcurrencyTest, lastSessionClosed_leavesEveryRowInTheFileAlone)
{
    session.reset();
    const int status = inChildProcess([&] {
        auto writer = oracle::Session::open(database.path(), {"ORBIS", routines});
        auto reader = oracle::Session::open(database.path(), {"ORBIS", routines});
        for (int i = 0; i < 20; ++i)
            writer->execute("insert into orbis_pcp.linha (id, descricao) values (:id, 'caixa')", {{"id", Value::real(100 + i)}});
        // Queries and name look-ups open the sessions' other connections to the file.
        auto rows = reader->query("select id from orbis_pcp.linha where descricao = 'caixa'");
        rows.next();
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* beside : {"-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(database.path() + beside)) << beside;

    // The file as a plant's backup would copy it, without anything beside it.
    TemporaryDatabase copy;
    std::filesystem::copy_file(database.path(), copy.path());
    session = oracle::Session::open(copy.path(), {"ORBIS", routines});
    EXPECT_EQ(count("descricao = 'caixa'"), 20);
}

} // namespace
