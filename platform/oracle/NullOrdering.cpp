#include "NullOrdering.h"

#include <algorithm>
#include <utility>

namespace oracle {

namespace {

// Words after which an ORDER BY list (of a window too) has ended.
bool endsOrderList(const Token& t)
{
    return t.isWord("FETCH") || t.isWord("OFFSET") || t.isWord("FOR") || t.isWord("LIMIT") || t.isWord("ROWS")
        || t.isWord("RANGE");
}

class OrderByItems {
public:
    explicit OrderByItems(const std::vector<Token>& tokens) : t_(tokens)
    {
        for (size_t i = 0; i < t_.size(); ++i)
            if (t_[i].significant())
                sig_.push_back(i);
    }

    // Token positions after which an item's null ordering goes, with the words to insert.
    std::vector<std::pair<size_t, const char*>> insertions() const
    {
        std::vector<std::pair<size_t, const char*>> out;
        for (size_t s = 0; s + 1 < sig_.size(); ++s)
            if (at(s).isWord("ORDER") && at(s + 1).isWord("BY"))
                addList(s + 2, out);
        return out;
    }

private:
    const Token& at(size_t s) const { return t_[sig_[s]]; }

    void addList(size_t s, std::vector<std::pair<size_t, const char*>>& out) const
    {
        int depth = 0;
        size_t itemBegin = s;
        for (; s < sig_.size(); ++s) {
            const Token& t = at(s);
            if (t.isOp("(")) {
                ++depth;
            } else if (t.isOp(")") && depth > 0) {
                --depth;
            } else if (depth == 0 && t.isOp(",")) {
                addItem(itemBegin, s, out);
                itemBegin = s + 1;
            } else if (depth == 0 && (t.isOp(")") || endsOrderList(t))) {
                break;
            }
        }
        addItem(itemBegin, s, out);
    }

    void addItem(size_t begin, size_t end, std::vector<std::pair<size_t, const char*>>& out) const
    {
        if (end <= begin)
            return;
        const size_t last = end - 1;
        if (last > begin && at(last - 1).isWord("NULLS"))
            return;
        out.emplace_back(sig_[last], at(last).isWord("DESC") ? "FIRST" : "LAST");
    }

    const std::vector<Token>& t_;
    std::vector<size_t> sig_;
};

} // namespace

std::vector<Token> rewriteNullOrdering(std::vector<Token> tokens)
{
    auto insertions = OrderByItems(tokens).insertions();
    std::sort(insertions.begin(), insertions.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [position, which] : insertions) {
        const Token added[] = {{TokenKind::Whitespace, " "}, {TokenKind::Word, "NULLS"},
                               {TokenKind::Whitespace, " "}, {TokenKind::Word, which}};
        tokens.insert(tokens.begin() + static_cast<long>(position) + 1, std::begin(added), std::end(added));
    }
    return tokens;
}

} // namespace oracle
