#pragma once
// TRIM([LEADING | TRAILING | BOTH] [c] FROM s) is syntax, not a call SQLite can parse: it
// becomes ORA_TRIM('L' | 'T' | 'B', c, s), c defaulting to a blank. TRIM(s) stays a call.
#include "Tokenizer.h"

#include <vector>

namespace oracle {

std::vector<Token> rewriteTrimFrom(std::vector<Token> tokens);

} // namespace oracle
