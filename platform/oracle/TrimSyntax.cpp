#include "TrimSyntax.h"

#include "Error.h"

#include <algorithm>
#include <unordered_map>

namespace oracle {

namespace {

constexpr long kNone = -1;

const char* sideCode(const Token& t)
{
    if (t.isWord("LEADING"))
        return "'L'";
    if (t.isWord("TRAILING"))
        return "'T'";
    if (t.isWord("BOTH"))
        return "'B'";
    return nullptr;
}

} // namespace

std::vector<Token> rewriteTrimFrom(std::vector<Token> tokens)
{
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.isWord("TRIM"); }))
        return tokens;
    std::vector<size_t> sig;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].significant())
            sig.push_back(i);
    const auto at = [&](size_t s) -> const Token& { return tokens[sig[s]]; };

    // The first FROM directly inside each "(", found in one pass.
    std::vector<long> fromInside(sig.size(), kNone);
    std::vector<size_t> open;
    for (size_t s = 0; s < sig.size(); ++s) {
        if (at(s).isOp("("))
            open.push_back(s);
        else if (at(s).isOp(")") && !open.empty())
            open.pop_back();
        else if (at(s).isWord("FROM") && !open.empty() && fromInside[open.back()] == kNone)
            fromInside[open.back()] = static_cast<long>(s);
    }

    // Token index to the tokens that replace it.
    std::unordered_map<size_t, std::vector<Token>> replaced;
    const Token comma{TokenKind::Operator, ","};
    for (size_t s = 0; s + 2 < sig.size(); ++s) {
        if (!at(s).isWord("TRIM") || !at(s + 1).isOp("(") || (s > 0 && at(s - 1).isOp(".")))
            continue;
        const char* side = sideCode(at(s + 2));
        const long from = fromInside[s + 1];
        if (!side && from == kNone)
            continue; // TRIM(s)
        if (from == kNone)
            throw Error(907, "missing right parenthesis");
        replaced[sig[s]] = {{TokenKind::Word, "ORA_TRIM"}};
        if (side)
            replaced[sig[s + 2]] = {{TokenKind::String, side}, comma};
        else
            replaced[sig[s + 1]] = {{TokenKind::Operator, "("}, {TokenKind::String, "'B'"}, comma};
        const bool characterGiven = static_cast<size_t>(from) > s + (side ? 3 : 2);
        if (characterGiven)
            replaced[sig[static_cast<size_t>(from)]] = {comma};
        else
            replaced[sig[static_cast<size_t>(from)]] = {{TokenKind::String, "' '"}, comma};
    }

    std::vector<Token> rewritten;
    rewritten.reserve(tokens.size() + 3 * replaced.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto found = replaced.find(i);
        if (found == replaced.end())
            rewritten.push_back(std::move(tokens[i]));
        else
            rewritten.insert(rewritten.end(), found->second.begin(), found->second.end());
    }
    return rewritten;
}

} // namespace oracle
