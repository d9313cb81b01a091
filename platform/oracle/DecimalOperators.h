#pragma once
// + - * / as Oracle computes them on NUMBER and DATE values, for the calls the translator
// writes in place of the operators (ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV): integers exactly,
// other numbers exactly in decimal (DecimalArithmetic), a date plus or minus days is a date.
#include "FunctionArguments.h"

namespace oracle {

// op: '+', '-', '*' or '/'. Arguments are not NULL.
void decimalOperation(const Args& a, char op);

} // namespace oracle
