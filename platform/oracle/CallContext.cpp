#include "CallContext.h"

#include "Error.h"
#include "Session.h"

namespace oracle {

Session& CallContext::session() const
{
    return connection_.session();
}

SessionState& CallContext::state() const
{
    return connection_.session().state();
}

std::int64_t CallContext::execute(std::string_view sql, const Binds& binds)
{
    return connection_.runAny(*session().translate(sql), binds);
}

ResultRows CallContext::query(std::string_view sql, const Binds& binds)
{
    return connection_.fetchAll(*session().translate(sql), binds);
}

Value CallContext::queryValue(std::string_view sql, const Binds& binds)
{
    ResultRows rows = query(sql, binds);
    if (rows.rows.empty() || rows.rows.front().empty())
        return Value::null();
    return rows.rows.front().front();
}

void checkArgumentCount(const Routine& routine, size_t count)
{
    if (static_cast<int>(count) < routine.minArgs || static_cast<int>(count) > routine.maxArgs)
        throw Error(6550, "PLS-00306: wrong number or types of arguments in call to '" + routine.name + "'");
}

} // namespace oracle
