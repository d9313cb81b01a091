#pragma once
// What a stored routine written in C++ sees: its session, and statements (in Oracle SQL)
// that run on the same connection and transaction as the statement that called it.
#include "Binds.h"
#include "Connection.h"
#include "RoutineRegistry.h"
#include "SessionState.h"

#include <string_view>

namespace oracle {

class CallContext {
public:
    explicit CallContext(Connection& connection) : connection_(connection) {}

    Session& session() const;
    SessionState& state() const;
    std::int64_t execute(std::string_view sql, const Binds& binds = {});
    ResultRows query(std::string_view sql, const Binds& binds = {});
    // First column of the first row; null when there is no row.
    Value queryValue(std::string_view sql, const Binds& binds = {});

private:
    Connection& connection_;
};

// Throws PLS-00306 when a call passes fewer or more arguments than the routine takes.
void checkArgumentCount(const Routine& routine, size_t count);

} // namespace oracle
