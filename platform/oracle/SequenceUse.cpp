#include "SequenceUse.h"

#include "Error.h"

#include <atomic>

namespace oracle {

namespace {

bool isPseudocolumn(const Token& t)
{
    return t.isWord("NEXTVAL") || t.isWord("CURRVAL");
}

bool isName(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdentifier;
}

// Clauses of a query in which a row of the statement's own result is not at hand.
bool refusesSequences(const Token& t)
{
    return t.isWord("WHERE") || t.isWord("GROUP") || t.isWord("ORDER") || t.isWord("HAVING") || t.isWord("ON")
        || t.isWord("FROM") || t.isWord("CONNECT") || t.isWord("START");
}

bool allowsSequences(const Token& t)
{
    return t.isWord("SELECT") || t.isWord("VALUES") || t.isWord("SET") || t.isWord("INTO");
}

bool isSetOperatorOrDistinct(const Token& t)
{
    return t.isWord("UNION") || t.isWord("INTERSECT") || t.isWord("MINUS") || t.isWord("EXCEPT")
        || t.isWord("DISTINCT") || t.isWord("UNIQUE");
}

// Each statement's calls are told apart from another's, so that a row never spans two statements.
std::int64_t nextStatementNumber()
{
    static std::atomic<std::int64_t> counter{0};
    return ++counter;
}

// The dotted name before the pseudocolumn at s, as written.
std::string writtenName(const std::vector<const Token*>& sig, size_t s)
{
    std::string written;
    for (long b = static_cast<long>(s) - 1; b >= 1 && sig[static_cast<size_t>(b)]->isOp(".")
                                            && isName(*sig[static_cast<size_t>(b) - 1]);
         b -= 2)
        written = sig[static_cast<size_t>(b) - 1]->name() + (written.empty() ? "" : "." + written);
    return written;
}

[[noreturn]] void refuse()
{
    throw Error(2287, "sequence number not allowed here");
}

} // namespace

SequenceUse::SequenceUse(const std::vector<Token>& tokens)
{
    std::vector<const Token*> sig;
    for (const auto& t : tokens)
        if (t.significant())
            sig.push_back(&t);

    std::vector<size_t> open; // positions of the "(" enclosing the current token
    bool found = false;
    for (size_t s = 0; s < sig.size(); ++s) {
        const Token& t = *sig[s];
        if (t.isOp("(")) {
            open.push_back(s);
        } else if (t.isOp(")") && !open.empty()) {
            open.pop_back();
        } else if (s >= 2 && isPseudocolumn(t) && sig[s - 1]->isOp(".") && isName(*sig[s - 2])) {
            found = true;
            for (size_t group : open)
                if (group + 1 < sig.size() && (sig[group + 1]->isWord("SELECT") || sig[group + 1]->isWord("WITH")))
                    refuse();
            // The clause this pseudocolumn stands in: the nearest one before it outside parentheses
            // that close before it (calls and CASE arguments belong to the clause around them).
            int depth = 0;
            for (long b = static_cast<long>(s) - 1; b >= 0; --b) {
                const Token& before = *sig[static_cast<size_t>(b)];
                if (before.isOp(")"))
                    ++depth;
                else if (before.isOp("("))
                    depth = depth > 0 ? depth - 1 : 0;
                else if (depth == 0 && refusesSequences(before))
                    refuse();
                else if (depth == 0 && allowsSequences(before))
                    break;
            }
            if (t.isWord("NEXTVAL"))
                drawn_.insert(writtenName(sig, s));
        }
    }
    if (!found)
        return;
    int depth = 0;
    for (const Token* t : sig) {
        depth += t->isOp("(") ? 1 : t->isOp(")") ? -1 : 0;
        if (depth == 0 && (isSetOperatorOrDistinct(*t) || t->isWord("ORDER") || t->isWord("GROUP")))
            refuse();
    }
    statement_ = nextStatementNumber();
}

std::string SequenceUse::call(const std::string& written, const std::string& name, const std::string& operation)
{
    if (operation == "CURRVAL" && !drawn_.count(written))
        return "ORA_CURRVAL('" + name + "')";
    return "ORA_NEXTVAL('" + name + "'," + std::to_string(statement_) + "," + std::to_string(++occurrences_) + ")";
}

} // namespace oracle
