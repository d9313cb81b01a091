#pragma once
// Statements the session carries out itself instead of handing them to SQLite.
#include "RoutineRegistry.h"
#include "Tokenizer.h"
#include "Translation.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace oracle {

class NameResolver;

// tokens hold only significant tokens.
void parseCreateSequence(const std::vector<Token>& tokens, Translation& out);
void parseDropSequence(const std::vector<Token>& tokens, Translation& out);
void parseSetRole(const std::vector<Token>& tokens, Translation& out);
void parseAlterSession(const std::vector<Token>& tokens, Translation& out);

using SubTranslate = std::function<std::shared_ptr<const Translation>(std::string_view sql)>;
// BEGIN statement; ... END; with calls, assignments to package variables and DML only.
void parseBlock(const std::vector<Token>& tokens, const RoutineRegistry& routines, const SubTranslate& translate,
                Translation& out);

} // namespace oracle
