#include "Concatenation.h"

#include "Error.h"

#include <algorithm>

namespace oracle {

namespace {

bool isName(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdentifier;
}

class OperandFinder {
public:
    explicit OperandFinder(const std::vector<Token>& tokens) : t_(tokens) {}

    long prevSig(long i) const
    {
        for (--i; i >= 0; --i)
            if (t_[static_cast<size_t>(i)].significant())
                return i;
        return -1;
    }
    long nextSig(long i) const
    {
        for (++i; i < size(); ++i)
            if (t_[static_cast<size_t>(i)].significant())
                return i;
        return size();
    }
    long size() const { return static_cast<long>(t_.size()); }
    const Token& at(long i) const { return t_[static_cast<size_t>(i)]; }

    // Oracle gives || the precedence of + and -: the left operand takes in a chain of
    // + - * / before it, the right one a chain of * / after it.
    long operandStart(long last) const
    {
        long start = primaryStart(last);
        for (;;) {
            const long op = prevSig(start);
            if (op < 0 || !isArithmetic(at(op)))
                return start;
            const long before = prevSig(op);
            if (before < 0 || !endsOperand(at(before)))
                return op; // a sign, not a binary operator
            start = primaryStart(before);
        }
    }

    long operandEnd(long first) const
    {
        long end = primaryEnd(first);
        for (long op = nextSig(end); op < size() && (at(op).isOp("*") || at(op).isOp("/")); op = nextSig(end))
            end = primaryEnd(nextSig(op));
        return end;
    }

private:
    static bool isArithmetic(const Token& t) { return t.isOp("+") || t.isOp("-") || t.isOp("*") || t.isOp("/"); }

    static bool endsOperand(const Token& t)
    {
        static const char* const keywords[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN",
                                               "ELSE", "BY", "IN", "IS", "LIKE", "BETWEEN", "SET", "VALUES",
                                               "FROM", "DISTINCT", "AS", "CASE", "HAVING", "INTO", "RETURN",
                                               "UNION", "ALL", "ESCAPE"};
        if (t.kind == TokenKind::Word)
            return std::none_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return t.isWord(k); });
        return t.kind == TokenKind::QuotedIdentifier || t.kind == TokenKind::String || t.kind == TokenKind::Number
            || t.kind == TokenKind::Bind || t.isOp(")");
    }

    // First token of the primary expression that ends at token `last`.
    long primaryStart(long last) const
    {
        if (last < 0)
            throw Error(936, "missing expression");
        long start = last;
        if (at(last).isOp(")")) {
            start = match(last, -1, "(", ")");
            const long before = prevSig(start);
            if (before >= 0 && isName(at(before)))
                start = nameChainStart(before);
        } else if (at(last).isWord("END")) {
            start = match(last, -1, "CASE", "END");
        } else if (isName(at(last))) {
            start = nameChainStart(last);
        }
        return start;
    }

    // Last token of the primary expression that starts at token `first`.
    long primaryEnd(long first) const
    {
        if (first >= size())
            throw Error(936, "missing expression");
        if (at(first).isOp("-") || at(first).isOp("+"))
            return primaryEnd(nextSig(first));
        if (at(first).isOp("("))
            return match(first, 1, ")", "(");
        if (at(first).isWord("CASE"))
            return match(first, 1, "END", "CASE");
        if (!isName(at(first)))
            return first;
        long end = first;
        for (long dot = nextSig(end); dot < size() && at(dot).isOp("."); dot = nextSig(end)) {
            const long part = nextSig(dot);
            if (part >= size() || !isName(at(part)))
                break;
            end = part;
        }
        const long paren = nextSig(end);
        if (paren < size() && at(paren).isOp("("))
            end = match(paren, 1, ")", "(");
        return end;
    }

    long nameChainStart(long last) const
    {
        long start = last;
        for (long dot = prevSig(start); dot >= 0 && at(dot).isOp("."); dot = prevSig(start)) {
            const long part = prevSig(dot);
            if (part < 0 || !isName(at(part)))
                break;
            start = part;
        }
        return start;
    }

    bool is(const Token& t, const char* what) const { return t.isOp(what) || t.isWord(what); }

    // Walks from `from` in direction `step` to the token closing the group it opens.
    long match(long from, long step, const char* target, const char* same) const
    {
        int depth = 0;
        for (long i = from; i >= 0 && i < size(); i += step) {
            if (!at(i).significant())
                continue;
            if (is(at(i), same))
                ++depth;
            else if (is(at(i), target) && --depth == 0)
                return i;
        }
        throw Error(907, "missing right parenthesis");
    }

    const std::vector<Token>& t_;
};

} // namespace

std::vector<Token> rewriteConcatenation(std::vector<Token> tokens)
{
    for (;;) {
        long bar = -1;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isOp("||")) {
                bar = static_cast<long>(i);
                break;
            }
        }
        if (bar < 0)
            return tokens;

        const OperandFinder find(tokens);
        std::vector<std::pair<long, long>> operands;
        const long firstStart = find.operandStart(find.prevSig(bar));
        operands.emplace_back(firstStart, find.prevSig(bar));
        long end = bar;
        while (end < find.size() && tokens[static_cast<size_t>(end)].isOp("||")) {
            const long start = find.nextSig(end);
            const long last = find.operandEnd(start);
            operands.emplace_back(start, last);
            end = find.nextSig(last);
        }

        std::vector<Token> rewritten(tokens.begin(), tokens.begin() + firstStart);
        rewritten.push_back({TokenKind::Word, "ORA_CONCAT"});
        rewritten.push_back({TokenKind::Operator, "("});
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k > 0)
                rewritten.push_back({TokenKind::Operator, ","});
            rewritten.insert(rewritten.end(), tokens.begin() + operands[k].first,
                             tokens.begin() + operands[k].second + 1);
        }
        rewritten.push_back({TokenKind::Operator, ")"});
        rewritten.insert(rewritten.end(), tokens.begin() + operands.back().second + 1, tokens.end());
        tokens = std::move(rewritten);
    }
}

} // namespace oracle
