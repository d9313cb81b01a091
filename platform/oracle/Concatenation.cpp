#include "Concatenation.h"

#include "OperandScanner.h"

#include <algorithm>

namespace oracle {

std::vector<Token> rewriteConcatenation(std::vector<Token> tokens)
{
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.isOp("||"); }))
        return tokens;
    OperandScanner scan(tokens);
    Wrapping wrapping(tokens.size());
    for (long bar = 0; bar < scan.size(); ++bar) {
        if (!scan.at(bar).isOp("||") || wrapping.separator[scan.tokenIndex(bar)])
            continue;
        // Oracle gives || the precedence of + and -: the left operand takes in a chain of
        // + - * / before it, the right one a chain of * / after it.
        long start = scan.primaryStart(bar - 1);
        while (start >= 2 && OperandScanner::isArithmetic(scan.at(start - 1)) && scan.endsOperand(start - 2))
            start = scan.primaryStart(start - 2);
        if (start >= 1 && OperandScanner::isArithmetic(scan.at(start - 1)))
            --start; // a sign
        long last = bar - 1;
        for (long next = bar; next < scan.size() && scan.at(next).isOp("||"); next = last + 1) {
            wrapping.separator[scan.tokenIndex(next)] = true;
            last = scan.primaryEnd(next + 1);
            while (last + 1 < scan.size() && (scan.at(last + 1).isOp("*") || scan.at(last + 1).isOp("/")))
                last = scan.primaryEnd(last + 2);
        }
        wrapping.opens[scan.tokenIndex(start)].push_back("ORA_CONCAT");
        ++wrapping.closes[scan.tokenIndex(last)];
        scan.markRewritten(start, last);
    }
    return applyWrapping(std::move(tokens), wrapping);
}

} // namespace oracle
