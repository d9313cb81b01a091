#pragma once
// Oracle sorts NULL above every value: last in ascending order, first in descending order;
// SQLite sorts it below. Every ORDER BY item without NULLS FIRST or NULLS LAST gets Oracle's.
#include "Tokenizer.h"

#include <vector>

namespace oracle {

std::vector<Token> rewriteNullOrdering(std::vector<Token> tokens);

} // namespace oracle
