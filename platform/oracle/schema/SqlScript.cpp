#include "SqlScript.h"

#include "Session.h"
#include "Tokenizer.h"

namespace orbis {

std::vector<std::string> splitStatements(std::string_view script)
{
    std::vector<std::string> statements;
    std::string current;
    bool significant = false;
    for (const oracle::Token& token : oracle::tokenize(script)) {
        if (token.isOp(";")) {
            if (significant)
                statements.push_back(current);
            current.clear();
            significant = false;
            continue;
        }
        current += token.text;
        significant = significant || token.significant();
    }
    if (significant)
        statements.push_back(current);
    return statements;
}

void runScript(oracle::Session& session, std::string_view script, const oracle::Binds& binds)
{
    for (const std::string& statement : splitStatements(script))
        session.execute(statement, binds);
}

} // namespace orbis
