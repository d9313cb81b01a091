#pragma once
// Oracle SQL scripts as the schema and demo files hold them: statements ended by ';' outside
// quotes and comments, run one at a time.
#include "Binds.h"

#include <string>
#include <string_view>
#include <vector>

namespace oracle {
class Session;
}

namespace orbis {

// The statements of a script without their ';'; comments stay with the statement that follows them.
std::vector<std::string> splitStatements(std::string_view script);
// Runs every statement of the script with the binds each one names.
void runScript(oracle::Session& session, std::string_view script, const oracle::Binds& binds = {});

} // namespace orbis
