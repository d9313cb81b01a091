#pragma once
// Oracle turns a text compared with a number, or computed with in arithmetic, into a NUMBER
// (ORA-01722 when it is none) and refuses a division by zero (ORA-01476); SQLite compares by
// storage class, reads a text in arithmetic as 0 and divides by zero into NULL. Operands whose
// type the statement shows are wrapped in the engine's conversions: literals, binds and the
// catalog's columns, each taken as one primary (a name, a literal or a bind on its own).
// A division inside DECODE is not checked: Oracle would not evaluate a branch DECODE does not take.
#include "Catalog.h"
#include "Tokenizer.h"

#include <vector>

namespace oracle {

std::vector<Token> rewriteImplicitConversion(std::vector<Token> tokens, NameResolver& names);

} // namespace oracle
