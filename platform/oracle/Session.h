#pragma once
// A session of the embedded database: one SQLite file holding every schema, spoken to in
// Oracle SQL. Each statement commits by itself; a block commits as a whole. Several sessions,
// in one process or several, may open the same file. A session may be used from several
// threads; statements that write are serialised, cursors read side by side.
#include "Binds.h"
#include "Catalog.h"
#include "Connection.h"
#include "Cursor.h"
#include "RoutineRegistry.h"
#include "SessionState.h"
#include "Translation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace oracle {

struct SessionOptions {
    // What USER returns: the database user of the session.
    std::string userName = "ORBIS";
    // The database's stored routines and package variables; none when null.
    std::shared_ptr<const RoutineRegistry> routines;
};

class Session {
public:
    // Opens the database file, creating it when missing. Throws ORA-01034 when it cannot.
    static std::unique_ptr<Session> open(const std::string& path, SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs any statement; returns the rows a DML statement changed (0 for the others).
    std::int64_t execute(std::string_view sql, const Binds& binds = {});
    // Opens a query. Other statements are executed and give a cursor without columns.
    Cursor query(std::string_view sql, const Binds& binds = {});
    // First column of the first row; null when there is no row.
    Value queryValue(std::string_view sql, const Binds& binds = {});
    // SQLite's own SQL, for the database's schema scripts (triggers and the like).
    void executeNative(const std::string& sqliteSql);
    // Runs the statements body makes on this session as one transaction: committed together
    // when body returns, rolled back when it throws (one sync instead of one per statement).
    // Statements of other threads wait until it ends; queries made by body see its changes.
    // Tables created inside reach the translator only at the commit: until then text bound to
    // their NUMBER and DATE columns is not converted, and unqualified names do not find them.
    void transaction(const std::function<void()>& body);
    // The same transaction for callers whose statements cannot sit in one body: begin, then
    // commit or rollback, all on the calling thread. Until then that thread's statements and
    // queries belong to it and other threads' writes wait. begin throws std::logic_error when the
    // thread has a transaction open; commit and rollback when it has none. A failed commit
    // rolls back and ends the transaction before it throws.
    void begin();
    void commit();
    void rollback();
    // Whether the calling thread has a transaction open.
    bool inTransaction() const { return ownsTransaction(); }

    SessionState& state() { return state_; }
    const RoutineRegistry& routines() const { return *routines_; }
    const std::string& path() const { return path_; }
    // The in-memory database holding this session's rows of global temporary tables.
    const std::string& sessionDatabase() const { return sessionDatabase_; }
    // Its ON COMMIT DELETE ROWS tables; read on the writer, under its lock.
    const std::vector<std::string>& tablesEmptiedOnCommit() const { return tablesEmptiedOnCommit_; }

    // The translation of a statement, cached by its text.
    std::shared_ptr<const Translation> translate(std::string_view sql);

private:
    struct ReaderPool;

    Session(std::string path, SessionOptions options);
    template <typename Run>
    auto withTranslation(std::string_view sql, Run run) -> decltype(run(std::shared_ptr<const Translation>()));
    std::int64_t executeTranslated(const Translation& translation, const Binds& binds);
    void namesChanged();
    void mirrorTemporaryTables();
    void requireOwnTransaction(const char* operation) const;
    void endTransaction();
    std::shared_ptr<Connection> leaseReader();
    bool ownsTransaction() const { return transactionOwner_.load() == std::this_thread::get_id(); }
    void setRole(const Translation& translation);
    void alterSession(const Translation& translation);

    const std::string path_;
    const std::string sessionDatabase_;
    std::vector<std::string> tablesEmptiedOnCommit_;
    std::shared_ptr<const RoutineRegistry> routines_;
    SessionState state_;
    Catalog catalog_;
    std::recursive_mutex writerMutex_;
    std::unique_ptr<Connection> writer_;
    // The thread running transaction(); its queries go to the writer, which holds its changes.
    std::atomic<std::thread::id> transactionOwner_{};
    // Names changed inside the open transaction: what was cached meanwhile did not see them.
    bool namesChangedInTransaction_ = false;
    std::mutex translationsMutex_;
    std::unordered_map<std::string, std::shared_ptr<const Translation>> translations_;
    std::shared_ptr<ReaderPool> readers_;
};

} // namespace oracle
