#pragma once
// Oracle's || treats NULL as an empty text and writes numbers without a trailing ".0";
// SQLite's gives NULL and "42.0". Every a || b || c becomes ORA_CONCAT(a, b, c), with operands
// taken as SQLite's precedence takes them (|| binds tighter than any other binary operator).
#include "Tokenizer.h"

#include <vector>

namespace oracle {

std::vector<Token> rewriteConcatenation(std::vector<Token> tokens);

} // namespace oracle
