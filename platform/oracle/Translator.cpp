#include "Translator.h"

#include "ArithmeticSyntax.h"
#include "ColumnLimits.h"
#include "Concatenation.h"
#include "Error.h"
#include "ImplicitConversion.h"
#include "NullOrdering.h"
#include "SequenceUse.h"
#include "StatementParsers.h"
#include "TemporaryTableDefinitions.h"
#include "TrimSyntax.h"

#include <algorithm>
#include <unordered_map>

namespace oracle {

namespace {

bool isOneOf(const std::string& upper, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return upper == w; });
}

bool isNameToken(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdentifier;
}

// Words after which a name stands for a table.
bool opensTablePosition(const std::string& upper)
{
    return isOneOf(upper, {"FROM", "JOIN", "INTO", "UPDATE", "TABLE", "REFERENCES"});
}

// Words that end the table list of a FROM clause.
bool closesFromList(const std::string& upper)
{
    return isOneOf(upper, {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "EXCEPT", "MINUS", "SET",
                           "CONNECT", "START", "VALUES", "SELECT"});
}

// Words that cannot be the alias of a DELETE or UPDATE target.
bool isClauseWord(const std::string& upper)
{
    return isOneOf(upper, {"WHERE", "SET", "AS", "FROM", "RETURNING", "LOG"});
}

} // namespace

std::string joinTokens(const std::vector<Token>& tokens, size_t begin, size_t end)
{
    std::string text;
    for (size_t i = begin; i < end && i < tokens.size(); ++i)
        text += tokens[i].text;
    return text;
}

// Rewrites one SQL statement's tokens into SQLite text. Works on significant tokens; comments
// and blanks between them are copied, so markers such as /*ROTINASBALANCA*/ survive.
class SqlRewriter {
public:
    SqlRewriter(const std::vector<Token>& tokens, NameResolver& names, const RoutineRegistry& routines,
                Translation& out)
        : all_(tokens), names_(names), routines_(routines), out_(out), sequences_(tokens)
    {
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].significant())
                sig_.push_back(i);
        frames_.push_back({});
    }

    void run()
    {
        if (sig_.empty())
            throw Error(900, "invalid SQL statement");
        const std::string first = tok(0).name();
        out_.isDelete = first == "DELETE";
        out_.isUpdate = first == "UPDATE";
        ddl_ = first == "CREATE" || first == "DROP";
        createView_ = first == "CREATE" && containsWordBefore("VIEW", "AS");
        createIndex_ = first == "CREATE" && containsWordBefore("INDEX", "ON");
        if (first == "INSERT" && rewriteInsert())
            return;
        if (first == "UPDATE" && rewriteUpdate())
            return;
        emit(0, sig_.size());
        copyTrailing();
    }

private:
    struct Frame {
        bool inFromList = false;
    };

    const Token& tok(size_t s) const { return all_[sig_[s]]; }
    bool has(size_t s) const { return s < sig_.size(); }

    bool containsWordBefore(const char* word, const char* stop) const
    {
        for (size_t s = 0; s < sig_.size(); ++s) {
            if (tok(s).isWord(stop))
                return false;
            if (tok(s).isWord(word))
                return true;
        }
        return false;
    }

    // Copies the blanks and comments that stand before significant token s.
    void copyGap(size_t s)
    {
        const size_t from = s == 0 ? 0 : sig_[s - 1] + 1;
        const size_t to = s < sig_.size() ? sig_[s] : all_.size();
        for (size_t i = from; i < to; ++i)
            sql() += all_[i].text;
    }

    void copyTrailing() { copyGap(sig_.size()); }

    std::string& sql() { return out_.sql; }

    std::string bindPlaceholder(const std::string& name)
    {
        const auto [it, added] = bindNumbers_.try_emplace(name, out_.parameters.size() + 1);
        if (added)
            out_.parameters.push_back(name);
        return "?" + std::to_string(it->second);
    }

    // Emits significant tokens [b, e) with their leading gaps.
    void emit(size_t b, size_t e)
    {
        size_t s = b;
        while (s < e) {
            copyGap(s);
            s = emitOne(s, e);
        }
    }

    size_t emitOne(size_t s, size_t e)
    {
        const Token& t = tok(s);
        switch (t.kind) {
        case TokenKind::String:
            sql() += t.text == "''" ? "NULL" : t.text;
            return s + 1;
        case TokenKind::Number:
            sql() += t.text;
            return s + 1;
        case TokenKind::Bind:
            sql() += bindPlaceholder(t.name());
            return s + 1;
        case TokenKind::Operator:
            return emitOperator(s);
        case TokenKind::Word:
        case TokenKind::QuotedIdentifier:
            return emitName(s, e);
        default:
            sql() += t.text;
            return s + 1;
        }
    }

    size_t emitOperator(size_t s)
    {
        const Token& t = tok(s);
        if (t.isOp("(")) {
            if (has(s + 2) && tok(s + 1).isOp("+") && tok(s + 2).isOp(")"))
                throw unsupported("the outer join operator (+) (write LEFT JOIN)");
            frames_.push_back({});
            tablePosition_ = false;
        } else if (t.isOp(")")) {
            if (frames_.size() > 1)
                frames_.pop_back();
        } else if (t.isOp(",")) {
            if (frames_.back().inFromList)
                tablePosition_ = true;
        } else if (t.isOp(";")) {
            throw Error(911, "invalid character");
        } else if (t.isOp("@")) {
            throw unsupported("database links (@)");
        } else if (t.isOp(":=") || t.isOp("=>")) {
            throw Error(900, "invalid SQL statement");
        } else if (t.isOp("/")) {
            // Oracle divides NUMBERs exactly; SQLite truncates a division of two integers (1/24 = 0).
            sql() += "* 1.0 /";
            return s + 1;
        }
        sql() += t.text;
        return s + 1;
    }

    // A dotted name: words or quoted identifiers joined by dots.
    size_t chainEnd(size_t s, size_t e) const
    {
        size_t end = s + 1;
        while (end + 1 < e && tok(end).isOp(".") && isNameToken(tok(end + 1)))
            end += 2;
        return end;
    }

    std::vector<std::string> chainParts(size_t s, size_t end)
    {
        std::vector<std::string> parts;
        for (size_t i = s; i < end; i += 2) {
            if (tok(i).kind == TokenKind::QuotedIdentifier)
                out_.quotedNames.insert(tok(i).name());
            parts.push_back(tok(i).name());
        }
        return parts;
    }

    size_t emitName(size_t s, size_t e)
    {
        const size_t end = chainEnd(s, e);
        const bool preceededByDot = s > 0 && tok(s - 1).isOp(".");
        const auto parts = chainParts(s, end);
        const bool hasParens = end < e && tok(end).isOp("(");
        const std::string last = parts.back();

        if (parts.size() >= 2 && (last == "NEXTVAL" || last == "CURRVAL")) {
            emitSequence(std::vector<std::string>(parts.begin(), parts.end() - 1), last);
            return end;
        }
        if ((hasParens || parts.size() >= 2) && !preceededByDot) {
            if (const Routine* routine = routines_.findRoutine(parts))
                return emitRoutineCall(*routine, end, hasParens);
        }
        if (parts.size() >= 2 && names_.isSchema(parts[0])) {
            const std::string table = physicalName(parts[0], parts[1]);
            sql() += parts.size() == 2 ? tableReference(table) : table;
            for (size_t i = 2; i < parts.size(); ++i)
                sql() += "." + parts[i];
            afterTableName(end, e);
            return end;
        }
        if (parts.size() == 1 && tok(s).kind == TokenKind::Word)
            return emitWord(s, e);
        sql() += joinTokens(all_, sig_[s], sig_[end - 1] + 1);
        if (tablePosition_)
            afterTableName(end, e);
        return end;
    }

    void emitSequence(const std::vector<std::string>& seqParts, const std::string& operation)
    {
        std::string written;
        for (const auto& p : seqParts)
            written += (written.empty() ? "" : ".") + p;
        const std::string name =
            seqParts.size() == 1 ? names_.unqualifiedSequence(seqParts[0]).value_or(written) : written;
        for (char c : name)
            if (c == '\'')
                throw Error(2289, "sequence does not exist");
        sql() += sequences_.call(written, name, operation);
        if (sequences_.draws())
            out_.writes = true;
    }

    size_t emitRoutineCall(const Routine& routine, size_t end, bool hasParens)
    {
        if (routine.writes)
            out_.writes = true;
        sql() += "ORA_CALL('" + routine.name + "'";
        if (!hasParens) {
            sql() += ")";
            return end;
        }
        // The routine's own "(" opens ORA_CALL's argument list; its ")" closes it.
        frames_.push_back({});
        tablePosition_ = false;
        const size_t afterParen = end + 1;
        if (!(has(afterParen) && tok(afterParen).isOp(")")))
            sql() += ",";
        return afterParen;
    }

    size_t emitWord(size_t s, size_t e)
    {
        const Token& t = tok(s);
        const std::string upper = t.name();
        const bool nextIsParen = has(s + 1) && s + 1 < e && tok(s + 1).isOp("(");
        const bool nextIsDot = has(s + 1) && tok(s + 1).isOp(".");
        const bool afterDot = s > 0 && tok(s - 1).isOp(".");

        if (upper == "SYSDATE" && !afterDot) {
            sql() += previousWordIs(s, "DEFAULT") ? "(ORA_SYSDATE())" : "ORA_SYSDATE()";
            return s + 1;
        }
        if (upper == "USER" && !afterDot && !nextIsDot && !nextIsParen) {
            sql() += previousWordIs(s, "DEFAULT") ? "(ORA_USER())" : "ORA_USER()";
            return s + 1;
        }
        if (upper == "ROWNUM")
            throw unsupported("ROWNUM");
        if (upper == "PRIOR" || (upper == "CONNECT" && has(s + 1) && tok(s + 1).isWord("BY")))
            throw unsupported("hierarchical queries (CONNECT BY)");
        if (upper == "FOR" && has(s + 1) && tok(s + 1).isWord("UPDATE")) {
            // A transaction here holds the database's write lock from its start (BEGIN IMMEDIATE),
            // so the rows are already locked as Oracle would lock them, until it ends; outside one
            // the statement commits at once, which ends Oracle's locks too. OF, WAIT, NOWAIT and
            // SKIP LOCKED would promise more than that.
            if (s + 2 != sig_.size())
                throw unsupported("SELECT ... FOR UPDATE followed by OF, WAIT, NOWAIT or SKIP LOCKED");
            return s + 2;
        }
        if (upper == "MINUS") {
            sql() += "EXCEPT";
            frames_.back().inFromList = false;
            return s + 1;
        }

        // INTO t (columns): the parenthesis after the table opens its column list, not a call.
        if (tablePosition_ && (!nextIsParen || previousWordIs(s, "INTO"))) {
            tablePosition_ = false;
            const auto table = names_.unqualifiedTable(upper);
            sql() += table ? tableReference(*table) : t.text;
            afterTableName(s + 1, e);
            return s + 1;
        }

        sql() += t.text;
        if (upper == "FROM") {
            frames_.back().inFromList = true;
            tablePosition_ = true;
        } else if (opensTablePosition(upper) || (upper == "ON" && createIndex_)) {
            tablePosition_ = true;
        } else if (upper == "DELETE" && s == 0 && !(has(1) && tok(1).isWord("FROM"))) {
            sql() += " FROM";
            tablePosition_ = true;
        } else if (closesFromList(upper)) {
            frames_.back().inFromList = false;
            tablePosition_ = false;
        }
        if (upper == "DELETE" && s == 0)
            dmlTarget_ = true;
        if (upper == "UPDATE" && s == 0)
            dmlTarget_ = true;
        return s + 1;
    }

    // A table as statements reach it: a session's rows of a temporary table are in its own
    // database; DDL works on the shared definition. A view would see no session's rows.
    std::string tableReference(const std::string& physical)
    {
        if (!names_.isTemporary(physical))
            return physical;
        if (createView_)
            throw unsupported("views over global temporary tables");
        return ddl_ ? physical : std::string(kSessionSchema) + "." + physical;
    }

    bool previousWordIs(size_t s, const char* word) const { return s > 0 && tok(s - 1).isWord(word); }

    // SQLite wants AS before the alias of a DELETE or UPDATE target.
    void afterTableName(size_t next, size_t e)
    {
        tablePosition_ = false;
        if (!dmlTarget_)
            return;
        dmlTarget_ = false;
        if (next < e && tok(next).kind == TokenKind::Word && !isClauseWord(tok(next).name()))
            sql() += " AS";
    }

    // Significant index of the first token at nesting depth 0 in [b, e) satisfying pred.
    template <typename Pred>
    size_t findTopLevel(size_t b, size_t e, Pred pred) const
    {
        int depth = 0;
        for (size_t s = b; s < e; ++s) {
            if (depth == 0 && pred(tok(s)))
                return s;
            if (tok(s).isOp("("))
                ++depth;
            else if (tok(s).isOp(")"))
                --depth;
        }
        return e;
    }

    size_t matchingParen(size_t open) const
    {
        int depth = 0;
        for (size_t s = open; s < sig_.size(); ++s) {
            if (tok(s).isOp("("))
                ++depth;
            else if (tok(s).isOp(")") && --depth == 0)
                return s;
        }
        throw Error(907, "missing right parenthesis");
    }

    std::string physicalTableOf(size_t s, size_t end)
    {
        std::vector<std::string> parts;
        for (size_t i = s; i < end; i += 2)
            parts.push_back(tok(i).name());
        if (parts.size() == 2 && names_.isSchema(parts[0]))
            return physicalName(parts[0], parts[1]);
        if (parts.size() == 1)
            return names_.unqualifiedTable(parts[0]).value_or(parts[0]);
        return {};
    }

    // A value written to a column: converted to the column's type as Oracle does implicitly,
    // then held to the column's limits.
    template <typename EmitValue>
    void emitColumnValue(const ColumnInfo* column, const std::string& table, EmitValue emitValue)
    {
        const size_t start = sql().size();
        emitValue();
        if (column)
            wrapColumnValue(sql(), start, *column, table);
    }

    // Emits the comma-separated items of [b, e) through emitItem(index, itemBegin, itemEnd).
    template <typename EmitItem>
    void emitList(size_t b, size_t e, EmitItem emitItem)
    {
        size_t itemBegin = b;
        for (size_t index = 0; itemBegin < e; ++index) {
            const size_t itemEnd = findTopLevel(itemBegin, e, [](const Token& t) { return t.isOp(","); });
            emitItem(index, itemBegin, itemEnd);
            if (itemEnd < e) {
                copyGap(itemEnd);
                sql() += ",";
            }
            itemBegin = itemEnd + 1;
        }
    }

    static const ColumnInfo* columnNamed(const std::vector<ColumnInfo>& columns, const std::string& name)
    {
        for (const auto& c : columns)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    static bool isParentKey(const std::vector<ColumnInfo>& columns, const std::string& column)
    {
        return std::any_of(columns.begin(), columns.end(),
                           [&](const ColumnInfo& c) { return c.name == column && c.parentKey; });
    }

    // INSERT INTO t [(cols)] VALUES (exprs) or INSERT INTO t [(cols)] query: each value is
    // converted to its column's type and held to its limits. Other INSERT forms are emitted as they are.
    bool rewriteInsert()
    {
        if (!(has(2) && tok(1).isWord("INTO") && isNameToken(tok(2))))
            return false;
        const size_t nameEnd = chainEnd(2, sig_.size());
        const std::string table = physicalTableOf(2, nameEnd);
        size_t s = nameEnd;
        std::vector<std::string> columns;
        size_t columnsOpen = sig_.size();
        if (has(s) && tok(s).isOp("(")) {
            columnsOpen = s;
            const size_t close = matchingParen(s);
            for (size_t i = s + 1; i < close; ++i)
                if (isNameToken(tok(i)) && !(i + 1 < close && tok(i + 1).isOp(".")))
                    columns.push_back(tok(i).name());
            s = close + 1;
        }
        const bool values = has(s + 1) && tok(s).isWord("VALUES") && tok(s + 1).isOp("(");
        const bool query = has(s) && (tok(s).isWord("SELECT") || tok(s).isWord("WITH"));
        if (!values && !query)
            return false;
        const auto info = names_.columns(table);
        if (columnsOpen == sig_.size())
            for (const auto& c : info)
                columns.push_back(c.name);
        std::vector<const ColumnInfo*> targets;
        for (const auto& name : columns)
            targets.push_back(columnNamed(info, name));
        if (query)
            return rewriteInsertQuery(table, targets, s);

        const size_t valuesOpen = s + 1;
        const size_t valuesClose = matchingParen(valuesOpen);
        emit(0, valuesOpen + 1);
        emitList(valuesOpen + 1, valuesClose, [&](size_t index, size_t itemBegin, size_t itemEnd) {
            emitColumnValue(index < targets.size() ? targets[index] : nullptr, table,
                            [&] { emit(itemBegin, itemEnd); });
        });
        emit(valuesClose, sig_.size());
        copyTrailing();
        return true;
    }

    // INSERT INTO t [(cols)] query, from significant token `query` on: the query's rows pass
    // through a named subquery whose columns are converted and limited as VALUES would be.
    bool rewriteInsertQuery(const std::string& table, const std::vector<const ColumnInfo*>& targets, size_t query)
    {
        const bool needed = std::any_of(targets.begin(), targets.end(), [](const ColumnInfo* c) {
            return c && (c->conversion != ' ' || c->limit.kind != ColumnLimit::Kind::None);
        });
        if (!needed)
            return false;
        emit(0, query);
        std::string names;
        for (size_t i = 0; i < targets.size(); ++i)
            names += (i ? ",ORA_" : "ORA_") + std::to_string(i + 1);
        sql() += " WITH ORA_SOURCE(" + names + ") AS (";
        emit(query, sig_.size());
        sql() += ") SELECT ";
        for (size_t i = 0; i < targets.size(); ++i) {
            if (i)
                sql() += ",";
            emitColumnValue(targets[i], table, [&] { sql() += "ORA_" + std::to_string(i + 1); });
        }
        sql() += " FROM ORA_SOURCE";
        copyTrailing();
        return true;
    }

    // UPDATE t [alias] SET col = expr, ... : each value converted to its column's type.
    bool rewriteUpdate()
    {
        if (!(has(1) && isNameToken(tok(1))))
            return false;
        const size_t nameEnd = chainEnd(1, sig_.size());
        const std::string table = physicalTableOf(1, nameEnd);
        const size_t set = findTopLevel(nameEnd, sig_.size(), [](const Token& t) { return t.isWord("SET"); });
        if (set >= sig_.size() || !has(set + 1) || tok(set + 1).isOp("("))
            return false;
        const auto info = names_.columns(table);
        const size_t where = findTopLevel(set + 1, sig_.size(), [](const Token& t) {
            return t.isWord("WHERE") || t.isWord("RETURNING");
        });
        emit(0, set + 1);
        emitList(set + 1, where, [&](size_t, size_t itemBegin, size_t itemEnd) {
            const size_t eq = findTopLevel(itemBegin, itemEnd, [](const Token& t) { return t.isOp("="); });
            if (eq >= itemEnd || eq == itemBegin)
                throw Error(927, "missing equal sign");
            // SQLite names the assigned column without its table alias.
            copyGap(itemBegin);
            sql() += tok(eq - 1).text;
            out_.updatesParentKey = out_.updatesParentKey || isParentKey(info, tok(eq - 1).name());
            copyGap(eq);
            sql() += "=";
            emitColumnValue(columnNamed(info, tok(eq - 1).name()), table, [&] { emit(eq + 1, itemEnd); });
        });
        emit(where, sig_.size());
        copyTrailing();
        return true;
    }

    const std::vector<Token>& all_;
    NameResolver& names_;
    const RoutineRegistry& routines_;
    Translation& out_;
    std::vector<size_t> sig_;
    std::vector<Frame> frames_;
    std::unordered_map<std::string, size_t> bindNumbers_; // parameter name to its ?n
    bool tablePosition_ = false;
    bool dmlTarget_ = false;
    bool createIndex_ = false;
    SequenceUse sequences_;
    bool ddl_ = false;
    bool createView_ = false;
};

Translator::Translator(NameResolver& names, const RoutineRegistry& routines) : names_(names), routines_(routines) {}

std::shared_ptr<const Translation> Translator::translate(std::string_view sql)
{
    return translateTokens(tokenize(sql));
}

std::shared_ptr<Translation> Translator::translateTokens(std::vector<Token> tokens)
{
    auto out = std::make_shared<Translation>();
    std::vector<Token> sig;
    for (const auto& t : tokens)
        if (t.significant())
            sig.push_back(t);
    if (sig.empty())
        throw Error(900, "invalid SQL statement");

    const std::string first = sig[0].name();
    const std::string second = sig.size() > 1 ? sig[1].name() : "";
    const std::string third = sig.size() > 2 ? sig[2].name() : "";

    if (first == "BEGIN" || first == "DECLARE") {
        out->kind = StatementKind::Block;
        out->writes = true;
        parseBlock(sig, routines_, [this](std::string_view text) { return translate(text); }, *out);
        return out;
    }
    // A statement may end with one ';' only when it is a block.
    if (sig.back().isOp(";"))
        throw Error(911, "invalid character");

    if (first == "SELECT" || first == "WITH" || first == "(") {
        out->kind = StatementKind::Query;
    } else if (first == "INSERT" || first == "UPDATE" || first == "DELETE") {
        out->kind = StatementKind::Dml;
        out->writes = true;
    } else if (first == "CREATE" && second == "SEQUENCE") {
        parseCreateSequence(sig, *out);
        return out;
    } else if (first == "DROP" && second == "SEQUENCE") {
        parseDropSequence(sig, *out);
        return out;
    } else if (first == "CREATE" && (second == "TABLE" || second == "INDEX" || second == "VIEW"
                                     || (second == "UNIQUE" && third == "INDEX"))) {
        out->kind = StatementKind::Ddl;
    } else if (first == "CREATE" && second == "GLOBAL") {
        tokens = parseCreateTemporaryTable(std::move(tokens), names_, *out);
    } else if (first == "DROP" && (second == "TABLE" || second == "INDEX" || second == "VIEW")) {
        out->kind = StatementKind::Ddl;
        // CASCADE CONSTRAINTS and PURGE have no meaning here.
        while (tokens.size() > 1 && (tokens.back().isWord("PURGE") || tokens.back().isWord("CONSTRAINTS")
                                     || tokens.back().isWord("CASCADE") || !tokens.back().significant()))
            tokens.pop_back();
    } else if (first == "SET" && second == "ROLE") {
        parseSetRole(sig, *out);
        return out;
    } else if (first == "ALTER" && second == "SESSION") {
        parseAlterSession(sig, *out);
        return out;
    } else if ((first == "COMMIT" || first == "ROLLBACK") && sig.size() <= 2) {
        out->kind = StatementKind::TransactionControl;
        return out;
    } else {
        throw unsupported("the statement " + first + (second.empty() ? "" : " " + second));
    }

    const bool schemaObject = out->kind == StatementKind::Ddl || out->kind == StatementKind::CreateTemporaryTable;
    if (schemaObject)
        tokens = rewriteLengthSemantics(std::move(tokens));
    tokens = rewriteNullOrdering(rewriteConcatenation(rewriteTrimFrom(std::move(tokens))));
    // Schema objects keep SQLite's own arithmetic and comparisons: their SQL must not call engine
    // functions. Operands are typed before the operators become decimal arithmetic calls.
    if (!schemaObject)
        tokens = rewriteArithmetic(rewriteImplicitConversion(std::move(tokens), names_));
    SqlRewriter(tokens, names_, routines_, *out).run();
    return out;
}

} // namespace oracle
