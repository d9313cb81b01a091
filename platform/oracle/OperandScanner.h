#pragma once
// Finds the operands of binary operators among a statement's significant tokens, for the
// rewrites that turn an operator into a function call (|| into ORA_CONCAT, arithmetic into
// ORA_NUM). Groups are paired up front and a span already rewritten counts as one primary,
// so a whole statement is scanned in time linear in its length, whatever its nesting.
#include "Tokenizer.h"

#include <vector>

namespace oracle {

class OperandScanner {
public:
    explicit OperandScanner(const std::vector<Token>& tokens);

    // Positions count significant tokens only.
    long size() const { return static_cast<long>(sig_.size()); }
    const Token& at(long s) const { return all_[sig_[static_cast<size_t>(s)]]; }
    size_t tokenIndex(long s) const { return sig_[static_cast<size_t>(s)]; }

    // Whether a + or - after token s is binary rather than a sign.
    bool endsOperand(long s) const;
    static bool isArithmetic(const Token& t);

    // First token of the primary expression (a name, call, group, CASE, literal, or rewritten
    // span) that ends at `last`; last token of the one that starts at `first`, signs included.
    // ORA-00936 past either end, ORA-00907 for an unpaired group.
    long primaryStart(long last) const;
    long primaryEnd(long first) const;

    // [start, end] becomes one primary for later calls: it is wrapped in a function call.
    void markRewritten(long start, long end) { rewrittenStartEndingAt_[static_cast<size_t>(end)] = start; }

private:
    void pair(std::vector<long>& open, long close);
    long partnerOf(long s) const;
    long nameChainStart(long last) const;

    const std::vector<Token>& all_;
    std::vector<size_t> sig_;
    std::vector<long> partner_;                // the other end of a ( ) or CASE END pair
    std::vector<long> rewrittenStartEndingAt_; // start of the outermost rewritten span ending here
};

// For each token: the calls "NAME(" that open before it, outermost first, how many ")" close
// after it, and whether it is an operator that becomes a comma. applyWrapping builds the
// rewritten tokens in one pass.
struct Wrapping {
    explicit Wrapping(size_t tokenCount) : opens(tokenCount), closes(tokenCount), separator(tokenCount) {}
    std::vector<std::vector<const char*>> opens;
    std::vector<int> closes;
    std::vector<bool> separator;
};

std::vector<Token> applyWrapping(std::vector<Token> tokens, const Wrapping& wrapping);

} // namespace oracle
