#pragma once
// What a database client offers the layer: a session that executes statements and opens
// cursors, and a driver that logs in or wraps a session handed over by the host. The embedded
// database is one backend; a client for a real server is another. Backends report every
// failure as EDatabaseError with the server's text.
#include "Variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One parameter value as bound: a Double, an Integer (32 bits), a UString, a Date or a Null.
struct TBoundParam {
    QString name;
    TVariant value;

    bool operator==(const TBoundParam&) const = default;
};
using TBoundParams = std::vector<TBoundParam>;

// Rows of one query, fetched one at a time. Values come back as Null, Double (every number),
// UString, Date, or String holding the bytes of a binary column.
class TBackendCursor {
public:
    virtual ~TBackendCursor() = default;
    virtual QStringList columns() const = 0;
    // The next row into `row`; false at the end, when the cursor has let go of what it held.
    virtual bool fetch(std::vector<TVariant>& row) = 0;
};

class TBackendSession {
public:
    virtual ~TBackendSession() = default;
    // Runs a statement or block, committed on its own; the rows a DML statement changed.
    virtual qint64 execute(const QString& sql, const TBoundParams& params) = 0;
    virtual std::unique_ptr<TBackendCursor> open(const QString& sql, const TBoundParams& params) = 0;
    // One transaction of the calling thread: its statements from here on commit together or
    // not at all. commit and rollback come from the thread that started it; a failed commit
    // has rolled back.
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

class TDatabaseDriver {
public:
    virtual ~TDatabaseDriver() = default;
    // Logs in with the connection's parameter list (SERVER NAME, USER NAME, PASSWORD).
    virtual std::unique_ptr<TBackendSession> connect(const QStringList& params) = 0;
    // Wraps a session the host opened; the host keeps owning it.
    virtual std::unique_ptr<TBackendSession> attach(quintptr handle) = 0;
};
