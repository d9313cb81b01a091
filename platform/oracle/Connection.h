#pragma once
// One SQLite connection of a session, with the engine's functions registered on it, a cache
// of prepared statements, and the steps that run translated statements.
#include "Binds.h"
#include "NlsSettings.h"
#include "SequenceRows.h"
#include "Translation.h"
#include "Value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oracle {

class Session;

struct ResultRows {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

class Connection {
public:
    // queryOnly connections serve cursors; they refuse writes.
    Connection(const std::string& path, Session& session, bool queryOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    Session& session() const { return session_; }
    // The settings this connection's functions read; copied from the session before each statement.
    const NlsSettings& nls() const { return nls_; }
    void refreshNls();
    SequenceRows& sequenceRows() { return sequenceRows_; }

    // A prepared statement for translated text, bound to binds; hand it back with release().
    sqlite3_stmt* prepare(const Translation& translation, const Binds& binds);
    void release(const std::string& sql, sqlite3_stmt* stmt);

    std::int64_t run(const Translation& translation, const Binds& binds);
    ResultRows fetchAll(const Translation& translation, const Binds& binds);
    // Runs a block's steps, or any other statement, inside the current transaction.
    std::int64_t runAny(const Translation& translation, const Binds& binds);

    void exec(const std::string& sql);
    bool inTransaction() const;
    // Runs body in a write transaction unless one is already open on this connection.
    template <typename Body>
    auto inWriteTransaction(Body body) -> decltype(body());

    [[noreturn]] void fail(int resultCode) const;

    void beginImmediate();
    // Commits the open transaction, first emptying the session's ON COMMIT DELETE ROWS tables.
    void commit();
    void rollback() noexcept;

private:
    void runBlock(const Translation& translation, const Binds& binds);

    Session& session_;
    sqlite3* db_ = nullptr;
    NlsSettings nls_;
    SequenceRows sequenceRows_;
    std::unordered_multimap<std::string, sqlite3_stmt*> cache_;
};

std::vector<std::string> columnNames(sqlite3_stmt* stmt, const Translation& translation);

template <typename Body>
auto Connection::inWriteTransaction(Body body) -> decltype(body())
{
    if (inTransaction())
        return body();
    beginImmediate();
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            commit();
        } else {
            auto result = body();
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace oracle
