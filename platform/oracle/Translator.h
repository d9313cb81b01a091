#pragma once
// Rewrites the Oracle SQL that the module and label layouts send into SQLite SQL:
// schema-qualified names to tables of the one database file, SYSDATE, USER, sequences,
// stored routines, bind parameters, DELETE without FROM, implicit conversion of text bound
// to NUMBER and DATE columns, Oracle's empty string being NULL, || and + - * / as calls that
// compute as Oracle does, and TRIM(... FROM ...). Blocks, sequences,
// SET ROLE and ALTER SESSION become instructions for the session. Anything else Oracle-only
// fails with a message naming the construct.
#include "Catalog.h"
#include "RoutineRegistry.h"
#include "Tokenizer.h"
#include "Translation.h"

#include <memory>
#include <string_view>

namespace oracle {

class Translator {
public:
    Translator(NameResolver& names, const RoutineRegistry& routines);

    std::shared_ptr<const Translation> translate(std::string_view sql);

private:
    friend class SqlRewriter;
    std::shared_ptr<Translation> translateTokens(std::vector<Token> tokens);

    NameResolver& names_;
    const RoutineRegistry& routines_;
};

// Text of tokens [begin, end) as written.
std::string joinTokens(const std::vector<Token>& tokens, size_t begin, size_t end);

} // namespace oracle
