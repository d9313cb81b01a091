#include "OperandScanner.h"

#include "Error.h"

#include <algorithm>
#include <iterator>

namespace oracle {

namespace {

constexpr long kNone = -1;

bool isName(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdentifier;
}

} // namespace

OperandScanner::OperandScanner(const std::vector<Token>& tokens) : all_(tokens)
{
    for (size_t i = 0; i < all_.size(); ++i)
        if (all_[i].significant())
            sig_.push_back(i);
    partner_.assign(sig_.size(), kNone);
    rewrittenStartEndingAt_.assign(sig_.size(), kNone);
    std::vector<long> parens, cases;
    for (long s = 0; s < size(); ++s) {
        if (at(s).isOp("("))
            parens.push_back(s);
        else if (at(s).isOp(")"))
            pair(parens, s);
        else if (at(s).isWord("CASE"))
            cases.push_back(s);
        else if (at(s).isWord("END"))
            pair(cases, s);
    }
}

void OperandScanner::pair(std::vector<long>& open, long close)
{
    if (open.empty())
        return;
    partner_[static_cast<size_t>(open.back())] = close;
    partner_[static_cast<size_t>(close)] = open.back();
    open.pop_back();
}

long OperandScanner::partnerOf(long s) const
{
    const long other = partner_[static_cast<size_t>(s)];
    if (other == kNone)
        throw Error(907, "missing right parenthesis");
    return other;
}

bool OperandScanner::isArithmetic(const Token& t)
{
    return t.isOp("+") || t.isOp("-") || t.isOp("*") || t.isOp("/");
}

bool OperandScanner::endsOperand(long s) const
{
    static const char* const keywords[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN",
                                           "ELSE", "BY", "IN", "IS", "LIKE", "BETWEEN", "SET", "VALUES",
                                           "FROM", "DISTINCT", "AS", "CASE", "HAVING", "INTO", "RETURN",
                                           "UNION", "ALL", "ESCAPE"};
    const Token& t = at(s);
    if (t.kind == TokenKind::Word)
        return std::none_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return t.isWord(k); });
    return t.kind == TokenKind::QuotedIdentifier || t.kind == TokenKind::String || t.kind == TokenKind::Number
        || t.kind == TokenKind::Bind || t.isOp(")");
}

long OperandScanner::primaryStart(long last) const
{
    if (last < 0)
        throw Error(936, "missing expression");
    // An analytic call's OVER (...) belongs to the call before it.
    while (at(last).isOp(")") && partnerOf(last) >= 2 && at(partnerOf(last) - 1).isWord("OVER"))
        last = partnerOf(last) - 2;
    if (rewrittenStartEndingAt_[static_cast<size_t>(last)] != kNone)
        return rewrittenStartEndingAt_[static_cast<size_t>(last)];
    long start = last;
    if (at(last).isOp(")")) {
        start = partnerOf(last);
        // A call, unless the word before the group is a keyword (SELECT (a + b) * 2).
        if (start > 0 && isName(at(start - 1)) && endsOperand(start - 1))
            start = nameChainStart(start - 1);
    } else if (at(last).isWord("END")) {
        start = partnerOf(last);
    } else if (isName(at(last))) {
        start = nameChainStart(last);
    }
    return start;
}

long OperandScanner::primaryEnd(long first) const
{
    while (first < size() && (at(first).isOp("-") || at(first).isOp("+")))
        ++first;
    if (first >= size())
        throw Error(936, "missing expression");
    if (at(first).isOp("(") || at(first).isWord("CASE"))
        return partnerOf(first);
    if (!isName(at(first)))
        return first;
    long end = first;
    while (end + 2 < size() && at(end + 1).isOp(".") && isName(at(end + 2)))
        end += 2;
    if (end + 1 < size() && at(end + 1).isOp("("))
        end = partnerOf(end + 1);
    if (end + 2 < size() && at(end).isOp(")") && at(end + 1).isWord("OVER") && at(end + 2).isOp("("))
        end = partnerOf(end + 2);
    return end;
}

long OperandScanner::nameChainStart(long last) const
{
    long start = last;
    while (start >= 2 && at(start - 1).isOp(".") && isName(at(start - 2)))
        start -= 2;
    return start;
}

std::vector<Token> applyWrapping(std::vector<Token> tokens, const Wrapping& wrapping)
{
    std::vector<Token> rewritten;
    rewritten.reserve(tokens.size() + tokens.size() / 2);
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (const char* function : wrapping.opens[i]) {
            rewritten.push_back({TokenKind::Word, function});
            rewritten.push_back({TokenKind::Operator, "("});
        }
        if (wrapping.separator[i])
            rewritten.push_back({TokenKind::Operator, ","});
        else
            rewritten.push_back(std::move(tokens[i]));
        for (int k = 0; k < wrapping.closes[i]; ++k)
            rewritten.push_back({TokenKind::Operator, ")"});
    }
    return rewritten;
}

} // namespace oracle
