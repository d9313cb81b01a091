#include "DbmsOutput.h"

#include "CallContext.h"
#include "DisplayText.h"
#include "RoutineRegistry.h"
#include "SessionState.h"

namespace oracle {

namespace {
const std::string kBuffer = "SYS.DBMS_OUTPUT.BUFFER";
}

void addDbmsOutput(RoutineRegistry& registry)
{
    registry.addPackageVariable(kBuffer, Value::null());
    registry.addProcedure("SYS.DBMS_OUTPUT.PUT_LINE", 1, 1, [](CallContext& context, const std::vector<Value>& args) {
        const std::string line = displayText(args[0], context.state().nls());
        const Value buffer = context.state().packageVariable(kBuffer);
        context.state().setPackageVariable(kBuffer, Value::text(buffer.asText() + line + "\n"));
        return Value::null();
    });
}

std::vector<std::string> takeDbmsOutput(SessionState& state)
{
    if (!state.hasPackageVariable(kBuffer))
        return {};
    const std::string buffer = state.packageVariable(kBuffer).asText();
    state.setPackageVariable(kBuffer, Value::null());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(buffer.substr(start, end - start));
    return lines;
}

} // namespace oracle
