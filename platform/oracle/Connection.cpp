#include "Connection.h"

#include "CallContext.h"
#include "ColumnLimits.h"
#include "EngineFunctions.h"
#include "Error.h"
#include "OracleFunctions.h"
#include "Session.h"
#include "SqliteErrors.h"
#include "SqliteValues.h"
#include "TemporaryTables.h"
#include "Tokenizer.h"

#include <sqlite3.h>

namespace oracle {

namespace {
constexpr size_t kStatementCacheSize = 128;
constexpr int kBusyTimeoutMs = 30000;
} // namespace

Connection::Connection(const std::string& path, Session& session, bool queryOnly) : session_(session)
{
    // URI names let the session's in-memory database be attached by name.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Error(1034, "ORACLE not available (cannot open " + path + ": " + message + ")");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Double-quoted names must never fall back to string literals, as they do in SQLite by default.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    try {
        exec("PRAGMA journal_mode=WAL");
        // A committed box must survive a power cut.
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=ON");
        // Oracle's LIKE tells upper from lower case.
        exec("PRAGMA case_sensitive_like=ON");
        attachSessionDatabase(db_, session_.sessionDatabase(), queryOnly);
        if (queryOnly)
            exec("PRAGMA query_only=1");
        nls_ = session_.state().nls();
        registerOracleFunctions(db_, &nls_);
        registerEngineFunctions(db_, this);
        registerColumnLimitFunctions(db_, &session_.routines().schemas());
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

Connection::~Connection()
{
    for (auto& entry : cache_)
        sqlite3_finalize(entry.second);
    sqlite3_close_v2(db_);
}

void Connection::refreshNls()
{
    nls_ = session_.state().nls();
}

void Connection::fail(int resultCode) const
{
    throw oracleError(resultCode, sqlite3_errmsg(db_), session_.routines().schemas());
}

void Connection::exec(const std::string& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw oracleError(rc, text, session_.routines().schemas());
    }
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::beginImmediate()
{
    exec("BEGIN IMMEDIATE");
}

void Connection::commit()
{
    for (const std::string& table : session_.tablesEmptiedOnCommit())
        exec(std::string("DELETE FROM ") + kSessionSchema + ".\"" + table + "\"");
    exec("COMMIT");
}

void Connection::rollback() noexcept
{
    if (inTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* Connection::prepare(const Translation& translation, const Binds& binds)
{
    sqlite3_stmt* stmt = nullptr;
    auto cached = cache_.find(translation.sql);
    if (cached != cache_.end()) {
        stmt = cached->second;
        cache_.erase(cached);
    } else {
        const int rc = sqlite3_prepare_v2(db_, translation.sql.c_str(), static_cast<int>(translation.sql.size()),
                                          &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(rc);
        }
    }
    for (size_t i = 0; i < translation.parameters.size(); ++i) {
        const Value* value = binds.find(translation.parameters[i]);
        if (!value) {
            release(translation.sql, stmt);
            throw Error(1008, "not all variables bound");
        }
        bindValue(stmt, static_cast<int>(i + 1), *value);
    }
    return stmt;
}

void Connection::release(const std::string& sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (cache_.size() >= kStatementCacheSize) {
        sqlite3_finalize(stmt);
        return;
    }
    cache_.emplace(sql, stmt);
}

std::int64_t Connection::run(const Translation& translation, const Binds& binds)
{
    sqlite3_stmt* stmt = prepare(translation, binds);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(db_);
        release(translation.sql, stmt);
        throw oracleError(rc, message, session_.routines().schemas(), &translation);
    }
    const std::int64_t changes = sqlite3_changes64(db_);
    release(translation.sql, stmt);
    return changes;
}

ResultRows Connection::fetchAll(const Translation& translation, const Binds& binds)
{
    sqlite3_stmt* stmt = prepare(translation, binds);
    ResultRows result;
    result.columns = columnNames(stmt, translation);
    const int count = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(columnValue(stmt, i));
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const std::string message = sqlite3_errmsg(db_);
        release(translation.sql, stmt);
        throw oracleError(rc, message, session_.routines().schemas());
    }
    release(translation.sql, stmt);
    return result;
}

std::int64_t Connection::runAny(const Translation& translation, const Binds& binds)
{
    switch (translation.kind) {
    case StatementKind::Query:
        return static_cast<std::int64_t>(fetchAll(translation, binds).rows.size());
    case StatementKind::Dml:
        return run(translation, binds);
    case StatementKind::Block:
        runBlock(translation, binds);
        return 0;
    default:
        throw unsupported("this statement inside stored routines");
    }
}

void Connection::runBlock(const Translation& translation, const Binds& binds)
{
    for (const BlockStep& step : translation.steps) {
        switch (step.kind) {
        case BlockStep::Kind::Statement:
            run(*step.statement, binds);
            break;
        case BlockStep::Kind::Assign: {
            const ResultRows value = fetchAll(*step.statement, binds);
            session_.state().setPackageVariable(step.target, value.rows.at(0).at(0));
            break;
        }
        case BlockStep::Kind::Call: {
            std::vector<Value> arguments;
            if (step.statement)
                arguments = fetchAll(*step.statement, binds).rows.at(0);
            const Routine* routine = session_.routines().findRoutine(step.target);
            checkArgumentCount(*routine, arguments.size());
            CallContext context(*this);
            routine->body(context, arguments);
            break;
        }
        }
    }
}

std::vector<std::string> columnNames(sqlite3_stmt* stmt, const Translation& translation)
{
    std::vector<std::string> names;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        const std::string text = name ? name : "";
        names.push_back(translation.quotedNames.count(text) ? text : toUpper(text));
    }
    return names;
}

} // namespace oracle
