#pragma once
// SQLite computes + - * / in binary doubles; Oracle's NUMBER in decimal. Every arithmetic
// operator becomes a call that computes as NUMBER does, nested as Oracle's precedence nests
// them: a - b * c becomes ORA_SUB(a, ORA_MUL(b, c)).
#include "Tokenizer.h"

#include <vector>

namespace oracle {

std::vector<Token> rewriteArithmetic(std::vector<Token> tokens);

} // namespace oracle
