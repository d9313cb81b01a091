#pragma once
// DBMS_OUTPUT.PUT_LINE, Oracle's built-in way for a block to print a line: lines are kept in the
// session until the client takes them.
#include <string>
#include <vector>

namespace oracle {

class RoutineRegistry;
class SessionState;

void addDbmsOutput(RoutineRegistry& registry);
// The lines printed since the last call, removed from the session.
std::vector<std::string> takeDbmsOutput(SessionState& state);

} // namespace oracle
