#pragma once
// TDatabase: one named connection of the module. It either wraps a session the host handed over
// (AttachHandle) or logs in by itself with its parameter list when a query first needs it, and
// then runs its connect actions (AfterConnect). Every statement and every row fetch of every
// query on it passes through here one at a time, so the window, the reading thread and label
// threads can share the connection whatever the client. Each statement commits on its own,
// except inside a transaction that a thread starts (StartTransaction).
// A connection registers under its name for its lifetime (DatabaseRegistry).
#include "DatabaseBackend.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

class TQuery;

// One statement as sent: its text and its bound values, in the order of the statement.
struct TStatementLogEntry {
    QString sql;
    TBoundParams params;
};

class TDatabase {
public:
    using AfterConnectEvent = std::function<void(TDatabase&)>;
    using StatementLog = std::function<void(const TStatementLogEntry&)>;

    // Throws EDatabaseError when the name is taken by another connection.
    TDatabase(const QString& databaseName, std::shared_ptr<TDatabaseDriver> driver);
    // Closes its datasets and itself (an attached host session stays open) and unregisters.
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    const QString& DatabaseName() const { return databaseName_; }

    // Lines "NAME=VALUE". The list can only be replaced while the connection is closed or
    // detached; otherwise EDatabaseError.
    QStringList Params() const;
    void setParams(const QStringList& params);
    // The value of a parameter (name without regard to case); empty when absent.
    QString ParamValue(const QString& name) const;

    // Adopts a session the host opened (closing the connection first when open). No connect
    // action runs: the host has set its session up. The host keeps owning the session and must
    // detach before it ends it.
    void AttachHandle(quintptr handle);
    // Closes every dataset and lets go of the host session, which stays open.
    void DetachHandle();
    // The attached host handle; 0 when none.
    quintptr Handle() const;

    bool Connected() const;
    // Logs in with the parameter list unless connected, then runs AfterConnect. A login failure
    // leaves the connection closed; a failing connect action leaves it open and propagates.
    void Open();
    // Closes every dataset, then the connection (an attached host session is only let go of).
    void Close();
    // Closes every open query of this connection. No other thread may be using them.
    void CloseDataSets();

    void setAfterConnect(AfterConnectEvent event);
    // Called with every statement before it is sent (tests and diagnostics); none by default.
    void setStatementLog(StatementLog log);

    // Enables a database role identified by a password. The password travels as a quoted
    // identifier and never reaches the statement log ("***" stands in for it); one holding a
    // double quote cannot be written that way and is refused before anything is sent.
    void EnableRole(const QString& role, const QString& password);

    // A transaction of the calling thread: its statements on this connection from here until
    // Commit or Rollback commit together or not at all, and other threads' calls on the
    // connection wait until it ends. Closing the connection inside one rolls it back.
    // EDatabaseError when the thread has one open already (StartTransaction) or none (Commit,
    // Rollback); a failed Commit has rolled back.
    void StartTransaction();
    void Commit();
    void Rollback();
    // Whether the calling thread has a transaction open.
    bool InTransaction() const;

    // For query objects. Each call opens the connection first when needed and holds it for its
    // own duration only. Failures are EDatabaseError with the server's text.
    qint64 execute(const QString& sql, const TBoundParams& params);
    // Opens a cursor for `owner`, which CloseDataSets then closes until it forgets itself.
    std::unique_ptr<TBackendCursor> openCursor(TQuery& owner, const QString& sql, const TBoundParams& params);
    bool fetch(TBackendCursor& cursor, std::vector<TVariant>& row);
    void releaseCursor(std::unique_ptr<TBackendCursor> cursor);
    void forgetDataSet(TQuery& owner);

private:
    void ensureConnected();
    void log(const QString& sql, const TBoundParams& params);
    void requireTransaction() const;
    // Forgets the transaction and lets the other threads in again.
    void endTransaction();

    const QString databaseName_;
    const std::shared_ptr<TDatabaseDriver> driver_;
    mutable std::recursive_mutex mutex_;
    QStringList params_;
    std::unique_ptr<TBackendSession> session_;
    quintptr handle_ = 0;
    AfterConnectEvent afterConnect_;
    StatementLog statementLog_;
    std::set<TQuery*> dataSets_;
    // The thread whose transaction is open; it holds mutex_ from StartTransaction to its end.
    std::atomic<std::thread::id> transactionOwner_{};
};
