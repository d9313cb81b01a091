#include "ArithmeticSyntax.h"

#include "OperandScanner.h"

#include <algorithm>

namespace oracle {

namespace {

const char* functionFor(const Token& op)
{
    if (op.isOp("+"))
        return "ORA_ADD";
    if (op.isOp("-"))
        return "ORA_SUB";
    return op.isOp("*") ? "ORA_MUL" : "ORA_DIV";
}

bool isAdditive(const Token& op)
{
    return op.isOp("+") || op.isOp("-");
}

} // namespace

std::vector<Token> rewriteArithmetic(std::vector<Token> tokens)
{
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return OperandScanner::isArithmetic(t); }))
        return tokens;
    OperandScanner scan(tokens);
    Wrapping wrapping(tokens.size());
    std::vector<bool> inRun(static_cast<size_t>(scan.size()));
    for (long first = 1; first < scan.size(); ++first) {
        // A binary operator not yet in a run starts one: the operands joined by + - * / around it.
        if (!OperandScanner::isArithmetic(scan.at(first)) || inRun[static_cast<size_t>(first)]
            || !scan.endsOperand(first - 1))
            continue;
        long start = scan.primaryStart(first - 1);
        while (start >= 2 && OperandScanner::isArithmetic(scan.at(start - 1)) && scan.endsOperand(start - 2))
            start = scan.primaryStart(start - 2);
        while (start >= 1 && OperandScanner::isArithmetic(scan.at(start - 1))
               && !(start >= 2 && scan.endsOperand(start - 2)))
            --start; // signs belong to the first operand

        // Operands [begins[k], ends[k]] and the operators ops[k] between operands k and k + 1.
        std::vector<long> begins{start}, ends{scan.primaryEnd(start)}, ops;
        while (ends.back() + 1 < scan.size() && OperandScanner::isArithmetic(scan.at(ends.back() + 1))) {
            ops.push_back(ends.back() + 1);
            inRun[static_cast<size_t>(ops.back())] = true;
            begins.push_back(ops.back() + 1);
            ends.push_back(scan.primaryEnd(begins.back()));
        }

        // Terms are runs of operands joined by * and /; the terms are joined by + and -. Both
        // associate to the left, so an operator's call opens before the first operand of its
        // group and closes after its right operand.
        auto& outer = wrapping.opens[scan.tokenIndex(start)];
        for (size_t k = ops.size(); k-- > 0;)
            if (isAdditive(scan.at(ops[k])))
                outer.push_back(functionFor(scan.at(ops[k])));
        size_t termStart = 0;
        for (size_t k = 0; k <= ops.size(); ++k) {
            if (k < ops.size() && !isAdditive(scan.at(ops[k])))
                continue;
            // Operands termStart..k form one term.
            auto& opens = wrapping.opens[scan.tokenIndex(begins[termStart])];
            for (size_t j = k; j-- > termStart;)
                opens.push_back(functionFor(scan.at(ops[j])));
            termStart = k + 1;
        }
        for (size_t k = 0; k < ops.size(); ++k) {
            wrapping.separator[scan.tokenIndex(ops[k])] = true;
            const bool closesTerm = isAdditive(scan.at(ops[k]));
            // A * or / closes after its right operand; a + or - after the end of its right term.
            size_t right = k + 1;
            if (closesTerm)
                while (right < ops.size() && !isAdditive(scan.at(ops[right])))
                    ++right;
            ++wrapping.closes[scan.tokenIndex(ends[right])];
        }
        scan.markRewritten(start, ends.back());
    }
    return applyWrapping(std::move(tokens), wrapping);
}

} // namespace oracle
