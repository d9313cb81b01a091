#include "ImplicitConversion.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace oracle {

namespace {

enum class Kind {
    Unknown,
    Number,     // number literal or NUMBER column
    TextLiteral,
    TextColumn,
    Bind,       // typed only when bound
};

bool isName(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdentifier;
}

bool isKeyword(const Token& t)
{
    static const char* const words[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN", "ELSE", "BY",
                                        "IN", "IS", "LIKE", "BETWEEN", "SET", "VALUES", "FROM", "DISTINCT", "AS",
                                        "CASE", "HAVING", "INTO", "RETURN", "UNION", "ALL", "ESCAPE", "NULL",
                                        "PRIOR", "EXISTS", "ANY", "SOME", "SYSDATE", "USER", "END"};
    return t.kind == TokenKind::Word
        && std::any_of(std::begin(words), std::end(words), [&](const char* w) { return t.isWord(w); });
}

// Words that cannot be a table's alias.
bool isClauseWord(const Token& t)
{
    static const char* const words[] = {"WHERE", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS",
                                        "NATURAL", "SET", "VALUES", "GROUP", "ORDER", "HAVING", "UNION",
                                        "INTERSECT", "MINUS", "EXCEPT", "CONNECT", "START", "USING", "SELECT",
                                        "WITH", "RETURNING", "FOR"};
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return t.isWord(w); });
}

bool isComparison(const Token& t)
{
    return t.isOp("=") || t.isOp("<>") || t.isOp("!=") || t.isOp("<") || t.isOp(">") || t.isOp("<=")
        || t.isOp(">=");
}

bool isArithmetic(const Token& t)
{
    return t.isOp("+") || t.isOp("-") || t.isOp("*") || t.isOp("/");
}

bool endsOperand(const Token& t)
{
    if (isName(t))
        return !isKeyword(t) || t.isWord("END") || t.isWord("SYSDATE") || t.isWord("USER") || t.isWord("NULL");
    return t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind || t.isOp(")");
}

bool startsOperand(const Token& t)
{
    return (isName(t) && (!isKeyword(t) || t.isWord("CASE") || t.isWord("SYSDATE") || t.isWord("USER")))
        || t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind || t.isOp("(")
        || t.isOp("-") || t.isOp("+");
}

struct Range {
    size_t first; // significant indexes, inclusive
    size_t last;
};

class Rewriter {
public:
    Rewriter(const std::vector<Token>& tokens, NameResolver& names) : t_(tokens), names_(names)
    {
        for (size_t i = 0; i < t_.size(); ++i)
            if (t_[i].significant())
                sig_.push_back(i);
        readTables();
        markDecodeArguments();
    }

    std::vector<Token> run()
    {
        const std::set<size_t> assignments = assignmentSigns();
        for (size_t o = 1; o + 1 < sig_.size(); ++o) {
            if (isComparison(at(o)) && !assignments.count(o))
                convertComparison(o);
            else if (at(o).isWord("BETWEEN"))
                convertBetween(o);
            else if (at(o).isWord("IN") && at(o + 1).isOp("("))
                convertInList(o);
            else if (isArithmetic(at(o)) && endsOperand(at(o - 1)) && startsOperand(at(o + 1)))
                convertArithmetic(o);
        }
        return rebuilt();
    }

private:
    const Token& at(size_t s) const { return t_[sig_[s]]; }

    // Table aliases, table names and the physical tables they stand for, from every FROM,
    // JOIN, UPDATE and INSERT INTO of the statement (subqueries included).
    void readTables()
    {
        for (size_t s = 0; s < sig_.size(); ++s) {
            const bool fromList = at(s).isWord("FROM");
            if (!(fromList || at(s).isWord("JOIN") || at(s).isWord("UPDATE") || at(s).isWord("INTO")
                  || (s == 0 && at(s).isWord("DELETE"))))
                continue;
            size_t next = s + 1;
            while (next < sig_.size()) {
                next = readTable(next);
                if (!(fromList && next < sig_.size() && at(next).isOp(",")))
                    break;
                ++next;
            }
        }
    }

    // One table reference at s, with its alias; returns the index after it.
    size_t readTable(size_t s)
    {
        if (s >= sig_.size() || !isName(at(s)) || isClauseWord(at(s)))
            return s;
        std::vector<std::string> parts{at(s).name()};
        size_t end = s + 1;
        while (end + 1 < sig_.size() && at(end).isOp(".") && isName(at(end + 1))) {
            parts.push_back(at(end + 1).name());
            end += 2;
        }
        std::optional<std::string> physical;
        if (parts.size() == 2 && names_.isSchema(parts[0]))
            physical = physicalName(parts[0], parts[1]);
        else if (parts.size() == 1)
            physical = names_.unqualifiedTable(parts[0]);
        if (!physical)
            return end;
        tables_.push_back(*physical);
        qualifiers_[parts.back()] = *physical;
        qualifiers_[parts.size() == 2 ? parts[0] + "." + parts[1] : parts[0]] = *physical;
        if (end < sig_.size() && at(end).isWord("AS"))
            ++end;
        if (end < sig_.size() && isName(at(end)) && !isClauseWord(at(end)) && !isKeyword(at(end))) {
            qualifiers_[at(end).name()] = *physical;
            ++end;
        }
        return end;
    }

    // Oracle evaluates only the DECODE result that is chosen; the registered DECODE evaluates every
    // argument, so a division there must not fail for a branch Oracle would not take.
    void markDecodeArguments()
    {
        std::vector<bool> opened; // per open parenthesis: whether it opens a DECODE call
        int decodes = 0;
        inDecode_.assign(sig_.size(), false);
        for (size_t s = 0; s < sig_.size(); ++s) {
            if (at(s).isOp("(")) {
                opened.push_back(s > 0 && at(s - 1).isWord("DECODE"));
                decodes += opened.back() ? 1 : 0;
            } else if (at(s).isOp(")") && !opened.empty()) {
                decodes -= opened.back() ? 1 : 0;
                opened.pop_back();
            }
            inDecode_[s] = decodes > 0;
        }
    }

    // UPDATE ... SET a = x, (b, c) = (...): the signs of the SET list, which assign rather than compare.
    std::set<size_t> assignmentSigns() const
    {
        std::set<size_t> signs;
        if (sig_.empty() || !at(0).isWord("UPDATE"))
            return signs;
        int depth = 0;
        bool inSet = false;
        for (size_t s = 0; s < sig_.size(); ++s) {
            depth += at(s).isOp("(") ? 1 : at(s).isOp(")") ? -1 : 0;
            if (depth != 0)
                continue;
            if (at(s).isWord("SET"))
                inSet = true;
            else if (at(s).isWord("WHERE") || at(s).isWord("RETURNING"))
                break;
            else if (inSet && at(s).isOp("="))
                signs.insert(s);
        }
        return signs;
    }

    Kind columnKind(const std::string& physical, const std::string& column)
    {
        for (const auto& c : names_.columns(physical)) {
            if (c.name != column)
                continue;
            return c.conversion == 'N' ? Kind::Number : c.conversion == 'T' ? Kind::TextColumn : Kind::Unknown;
        }
        return Kind::Unknown;
    }

    // Kind of the name chain [first, last]: a column of a table of the statement.
    Kind nameKind(size_t first, size_t last)
    {
        std::vector<std::string> parts;
        for (size_t s = first; s <= last; s += 2)
            parts.push_back(at(s).name());
        if (parts.size() == 1) {
            if (isKeyword(at(first)))
                return Kind::Unknown;
            std::optional<Kind> found;
            for (const auto& table : tables_) {
                const Kind kind = columnKind(table, parts[0]);
                if (kind == Kind::Unknown)
                    continue;
                if (found && *found != kind)
                    return Kind::Unknown;
                found = kind;
            }
            return found.value_or(Kind::Unknown);
        }
        std::string qualifier = parts[0];
        for (size_t i = 1; i + 1 < parts.size(); ++i)
            qualifier += "." + parts[i];
        auto it = qualifiers_.find(qualifier);
        return it == qualifiers_.end() ? Kind::Unknown : columnKind(it->second, parts.back());
    }

    // A literal, bind or name chain ending at s.
    std::optional<Range> primaryEndingAt(size_t s) const
    {
        const Token& t = at(s);
        if (t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind)
            return Range{s, s};
        if (!isName(t) || isKeyword(t))
            return std::nullopt;
        size_t first = s;
        while (first >= 2 && at(first - 1).isOp(".") && isName(at(first - 2)))
            first -= 2;
        return Range{first, s};
    }

    // The primary starting at s: a literal, a bind, a name chain, a call (analytic ones with their
    // window), a parenthesis or a CASE.
    std::optional<Range> primaryStartingAt(size_t s) const
    {
        if (s >= sig_.size())
            return std::nullopt;
        const Token& t = at(s);
        if (t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind)
            return Range{s, s};
        if (t.isOp("("))
            return matching(s, "(", ")");
        if (t.isWord("CASE"))
            return matching(s, "CASE", "END");
        if (!isName(t) || (isKeyword(t) && !t.isWord("SYSDATE") && !t.isWord("USER")))
            return std::nullopt;
        size_t last = s;
        while (last + 2 < sig_.size() && at(last + 1).isOp(".") && isName(at(last + 2)))
            last += 2;
        if (last + 1 < sig_.size() && at(last + 1).isOp("(")) {
            const auto call = matching(last + 1, "(", ")");
            if (!call)
                return std::nullopt;
            // An analytic call takes its window with it: COUNT(*) OVER (PARTITION BY ...).
            if (call->last + 2 < sig_.size() && at(call->last + 1).isWord("OVER") && at(call->last + 2).isOp("(")) {
                const auto window = matching(call->last + 2, "(", ")");
                return window ? std::optional<Range>(Range{s, window->last}) : std::nullopt;
            }
            return Range{s, call->last};
        }
        return Range{s, last};
    }

    std::optional<Range> matching(size_t open, const char* opener, const char* closer) const
    {
        int depth = 0;
        for (size_t s = open; s < sig_.size(); ++s) {
            if (at(s).isOp(opener) || at(s).isWord(opener))
                ++depth;
            else if ((at(s).isOp(closer) || at(s).isWord(closer)) && --depth == 0)
                return Range{open, s};
        }
        return std::nullopt;
    }

    Kind kindOf(const Range& r)
    {
        const Token& t = at(r.first);
        if (r.first == r.last && t.kind == TokenKind::Number)
            return Kind::Number;
        if (r.first == r.last && t.kind == TokenKind::String)
            return t.text == "''" ? Kind::Unknown : Kind::TextLiteral;
        if (r.first == r.last && t.kind == TokenKind::Bind)
            return Kind::Bind;
        if (isName(t) && (r.last == r.first || at(r.last - 1).isOp(".")))
            return nameKind(r.first, r.last);
        return Kind::Unknown;
    }

    // An operand of a comparison is one primary, not an arithmetic term.
    static bool aloneBeside(const Token& t) { return !isArithmetic(t) && !t.isOp("||"); }

    // The operand ending before o when it is one primary; NOT IN and NOT BETWEEN skip the NOT.
    std::optional<Range> leftOperand(size_t o) const
    {
        const size_t end = at(o - 1).isWord("NOT") && o >= 2 ? o - 2 : o - 1;
        const auto left = primaryEndingAt(end);
        if (!left || (left->first > 0 && !aloneBeside(at(left->first - 1))))
            return std::nullopt;
        return left;
    }

    // The operand starting at s when it is one primary, not the first term of an arithmetic.
    std::optional<Range> rightOperand(size_t s) const
    {
        const auto right = primaryStartingAt(s);
        if (!right || (right->last + 1 < sig_.size() && !aloneBeside(at(right->last + 1))))
            return std::nullopt;
        return right;
    }

    void convertPair(const Range& left, const Range& right)
    {
        const Kind l = kindOf(left);
        const Kind r = kindOf(right);
        convertSide(left, l, r);
        convertSide(right, r, l);
    }

    void convertComparison(size_t o)
    {
        const auto left = leftOperand(o);
        const auto right = rightOperand(o + 1);
        if (left && right)
            convertPair(*left, *right);
    }

    // x BETWEEN a AND b compares x with a and with b.
    void convertBetween(size_t o)
    {
        const auto left = leftOperand(o);
        const auto low = rightOperand(o + 1);
        if (!left || !low || low->last + 2 >= sig_.size() || !at(low->last + 1).isWord("AND"))
            return;
        const auto high = rightOperand(low->last + 2);
        convertPair(*left, *low);
        if (high)
            convertPair(*left, *high);
    }

    // x IN (a, b, ...) compares x with each item of the list.
    void convertInList(size_t o)
    {
        const auto left = leftOperand(o);
        const auto list = matching(o + 1, "(", ")");
        if (!left || !list || at(o + 2).isWord("SELECT") || at(o + 2).isWord("WITH"))
            return;
        for (size_t s = o + 2; s < list->last;) {
            const auto item = rightOperand(s);
            if (!item || !(at(item->last + 1).isOp(",") || item->last + 1 == list->last))
                return;
            convertPair(*left, *item);
            s = item->last + 2;
        }
    }

    // Converts one side of a comparison for the kind of the other.
    void convertSide(const Range& side, Kind kind, Kind other)
    {
        const bool textual = kind == Kind::TextLiteral || kind == Kind::TextColumn;
        if (other == Kind::Number && (textual || kind == Kind::Bind))
            wrap(side, "ORA_CONV", "'N'");
        else if (kind == Kind::Bind && (other == Kind::TextColumn || other == Kind::TextLiteral))
            wrap(side, "ORA_CONV", "'T'");
    }

    void convertArithmetic(size_t o)
    {
        if (const auto left = primaryEndingAt(o - 1); left && convertsInArithmetic(kindOf(*left)))
            wrap(*left, "ORA_CONV", "'N'");
        if (at(o).isOp("/") && !inDecode_[o]) {
            const size_t start = at(o + 1).isOp("-") || at(o + 1).isOp("+") ? o + 2 : o + 1;
            const auto divisor = primaryStartingAt(start);
            if (divisor && !isNonZeroNumber(*divisor))
                wrap(Range{o + 1, divisor->last}, "ORA_DIVISOR", nullptr);
        } else if (const auto right = primaryStartingAt(o + 1); right && convertsInArithmetic(kindOf(*right))) {
            wrap(*right, "ORA_CONV", "'N'");
        }
    }

    bool isNonZeroNumber(const Range& r) const
    {
        const Token& t = at(r.first);
        return r.first == r.last && t.kind == TokenKind::Number
            && t.text.find_first_of("123456789") < t.text.find_first_of("eE");
    }

    static bool convertsInArithmetic(Kind kind)
    {
        return kind == Kind::TextLiteral || kind == Kind::TextColumn || kind == Kind::Bind;
    }

    // A range is wrapped once; the divisor check also converts, so it wins over a conversion.
    void wrap(const Range& r, const char* function, const char* firstArgument)
    {
        auto& existing = wraps_[{r.first, r.last}];
        if (existing.first == nullptr || std::string(function) == "ORA_DIVISOR")
            existing = {function, firstArgument};
    }

    std::vector<Token> rebuilt() const
    {
        if (wraps_.empty())
            return t_;
        std::vector<Token> out;
        for (size_t s = 0, i = 0; i < t_.size(); ++i) {
            const bool significant = s < sig_.size() && sig_[s] == i;
            if (significant) {
                // Outer ranges open first: later last index first.
                for (auto it = wraps_.rbegin(); it != wraps_.rend(); ++it) {
                    if (it->first.first != s)
                        continue;
                    out.push_back({TokenKind::Word, it->second.first});
                    out.push_back({TokenKind::Operator, "("});
                    if (it->second.second) {
                        out.push_back({TokenKind::String, it->second.second});
                        out.push_back({TokenKind::Operator, ","});
                    }
                }
            }
            out.push_back(t_[i]);
            if (significant) {
                for (const auto& [range, call] : wraps_)
                    if (range.second == s)
                        out.push_back({TokenKind::Operator, ")"});
                ++s;
            }
        }
        return out;
    }

    const std::vector<Token>& t_;
    NameResolver& names_;
    std::vector<size_t> sig_;
    std::vector<bool> inDecode_;
    std::vector<std::string> tables_;
    std::map<std::string, std::string> qualifiers_; // alias, table name or SCHEMA.TABLE -> physical table
    // (first, last) significant index -> (function, first argument or null)
    std::map<std::pair<size_t, size_t>, std::pair<const char*, const char*>> wraps_;
};

} // namespace

std::vector<Token> rewriteImplicitConversion(std::vector<Token> tokens, NameResolver& names)
{
    return Rewriter(tokens, names).run();
}

} // namespace oracle
