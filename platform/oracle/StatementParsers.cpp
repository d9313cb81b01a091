#include "StatementParsers.h"

#include "Error.h"
#include "Translator.h"

#include <algorithm>
#include <charconv>

namespace oracle {

namespace {

std::int64_t parseInteger(const std::vector<Token>& tokens, size_t& i)
{
    bool negative = false;
    if (i < tokens.size() && (tokens[i].isOp("-") || tokens[i].isOp("+"))) {
        negative = tokens[i].isOp("-");
        ++i;
    }
    if (i >= tokens.size() || tokens[i].kind != TokenKind::Number)
        throw Error(2017, "integer value required");
    std::int64_t value = 0;
    const auto& text = tokens[i].text;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw Error(2017, "integer value required");
    ++i;
    return negative ? -value : value;
}

// SCHEMA.NAME at tokens[i]; a sequence must name its schema.
std::string qualifiedName(const std::vector<Token>& tokens, size_t& i)
{
    if (!(i + 2 < tokens.size() && tokens[i + 1].isOp(".")))
        throw Error(2289, "sequence does not exist");
    std::string name = tokens[i].name() + "." + tokens[i + 2].name();
    i += 3;
    return name;
}

bool isControlWord(const std::string& upper)
{
    static const char* const words[] = {"IF", "ELSIF", "ELSE", "LOOP", "FOR", "WHILE", "CASE", "EXIT", "GOTO",
                                        "RETURN", "RAISE", "DECLARE", "EXCEPTION", "OPEN", "FETCH", "CLOSE",
                                        "EXECUTE", "CONTINUE", "FORALL", "CURSOR"};
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return upper == w; });
}

std::string stripQuotes(const Token& t)
{
    if (t.kind != TokenKind::String)
        return t.name();
    std::string inner = t.text.substr(1, t.text.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'')
            ++i;
    }
    return out;
}

} // namespace

void parseCreateSequence(const std::vector<Token>& tokens, Translation& out)
{
    out.kind = StatementKind::CreateSequence;
    size_t i = 2;
    out.sequence.name = qualifiedName(tokens, i);
    bool startGiven = false;
    while (i < tokens.size()) {
        const std::string word = tokens[i].name();
        if (word == "START" && i + 1 < tokens.size() && tokens[i + 1].isWord("WITH")) {
            i += 2;
            out.sequence.startWith = parseInteger(tokens, i);
            startGiven = true;
        } else if (word == "INCREMENT" && i + 1 < tokens.size() && tokens[i + 1].isWord("BY")) {
            i += 2;
            out.sequence.incrementBy = parseInteger(tokens, i);
            if (out.sequence.incrementBy == 0)
                throw Error(4002, "INCREMENT must be a non-zero integer");
        } else if (word == "MINVALUE" || word == "MAXVALUE" || word == "CACHE") {
            ++i;
            parseInteger(tokens, i);
        } else if (word == "NOCACHE" || word == "NOCYCLE" || word == "NOORDER" || word == "ORDER"
                   || word == "NOMINVALUE" || word == "NOMAXVALUE") {
            ++i;
        } else if (word == "CYCLE") {
            throw unsupported("CYCLE sequences");
        } else {
            throw Error(933, "SQL command not properly ended");
        }
    }
    if (!startGiven && out.sequence.incrementBy < 0)
        out.sequence.startWith = -1;
}

void parseDropSequence(const std::vector<Token>& tokens, Translation& out)
{
    out.kind = StatementKind::DropSequence;
    size_t i = 2;
    out.sequence.name = qualifiedName(tokens, i);
    if (i != tokens.size())
        throw Error(933, "SQL command not properly ended");
}

void parseSetRole(const std::vector<Token>& tokens, Translation& out)
{
    out.kind = StatementKind::SetRole;
    if (tokens.size() < 3)
        throw Error(1937, "missing or invalid role name");
    out.role = tokens[2].name();
    if (tokens.size() == 3)
        return;
    if (tokens.size() == 6 && tokens[3].isWord("IDENTIFIED") && tokens[4].isWord("BY")) {
        // A password written without quotes is an identifier: Oracle compares it in upper case.
        out.rolePassword = tokens[5].kind == TokenKind::QuotedIdentifier ? tokens[5].name() : toUpper(tokens[5].text);
        return;
    }
    throw Error(933, "SQL command not properly ended");
}

void parseAlterSession(const std::vector<Token>& tokens, Translation& out)
{
    out.kind = StatementKind::AlterSession;
    if (tokens.size() < 6 || !tokens[2].isWord("SET"))
        throw Error(922, "missing or invalid option");
    for (size_t i = 3; i < tokens.size(); i += 3) {
        if (!(i + 2 < tokens.size() && tokens[i + 1].isOp("=")))
            throw Error(922, "missing or invalid option");
        out.sessionSettings.emplace_back(tokens[i].name(), stripQuotes(tokens[i + 2]));
    }
}

void parseBlock(const std::vector<Token>& tokens, const RoutineRegistry& routines, const SubTranslate& translate,
                Translation& out)
{
    if (tokens[0].isWord("DECLARE"))
        throw unsupported("DECLARE sections in anonymous blocks");
    size_t end = tokens.size();
    if (end > 0 && tokens[end - 1].isOp(";"))
        --end;
    if (end > 0 && !tokens[end - 1].isWord("END") && end > 1 && tokens[end - 2].isWord("END"))
        --end; // END followed by a label
    if (end < 2 || !tokens[end - 1].isWord("END"))
        throw Error(6550, "PLS-00103: Encountered the symbol \"end-of-file\"");
    --end;

    size_t begin = 1;
    while (begin < end) {
        int depth = 0;
        size_t stop = begin;
        while (stop < end && !(depth == 0 && tokens[stop].isOp(";"))) {
            if (tokens[stop].isOp("("))
                ++depth;
            else if (tokens[stop].isOp(")"))
                --depth;
            ++stop;
        }
        if (stop == end && stop > begin)
            throw Error(6550, "PLS-00103: Encountered the symbol \"END\" when expecting \";\"");
        if (stop == begin) {
            begin = stop + 1;
            continue;
        }
        const Token& first = tokens[begin];
        const std::string word = first.name();
        auto text = [&](size_t b, size_t e) {
            std::string s;
            for (size_t i = b; i < e; ++i)
                s += (s.empty() ? "" : " ") + tokens[i].text;
            return s;
        };

        if (first.kind == TokenKind::Word && isControlWord(word)) {
            throw unsupported("PL/SQL " + word + " in anonymous blocks");
        } else if (word == "BEGIN") {
            throw unsupported("nested blocks");
        } else if (word == "NULL" || word == "COMMIT") {
            // nothing to do: the block commits as a whole
        } else if (word == "ROLLBACK" || word == "SAVEPOINT") {
            throw unsupported(word + " inside anonymous blocks");
        } else if (word == "SELECT") {
            throw unsupported("SELECT ... INTO in anonymous blocks");
        } else if (word == "INSERT" || word == "UPDATE" || word == "DELETE") {
            out.steps.push_back({BlockStep::Kind::Statement, translate(text(begin, stop)), {}});
        } else if (first.kind == TokenKind::Bind) {
            throw unsupported("assignments to bind variables");
        } else if (first.kind == TokenKind::Word || first.kind == TokenKind::QuotedIdentifier) {
            std::vector<std::string> parts{first.name()};
            size_t i = begin + 1;
            while (i + 1 < stop && tokens[i].isOp(".")) {
                parts.push_back(tokens[i + 1].name());
                i += 2;
            }
            std::string dotted = parts.front();
            for (size_t p = 1; p < parts.size(); ++p)
                dotted += "." + parts[p];
            if (i < stop && tokens[i].isOp(":=")) {
                auto variable = routines.findPackageVariable(parts);
                if (!variable)
                    throw Error(6550, "PLS-00201: identifier '" + dotted + "' must be declared");
                out.steps.push_back({BlockStep::Kind::Assign, translate("SELECT " + text(i + 1, stop)), *variable});
            } else {
                const Routine* routine = routines.findRoutine(parts);
                if (!routine)
                    throw Error(6550, "PLS-00201: identifier '" + dotted + "' must be declared");
                if (routine->kind != RoutineKind::Procedure)
                    throw Error(6550, "PLS-00221: '" + dotted + "' is not a procedure or is undefined");
                std::shared_ptr<const Translation> arguments;
                if (i < stop) {
                    if (!tokens[i].isOp("(") || !tokens[stop - 1].isOp(")"))
                        throw Error(6550, "PLS-00103: Encountered the symbol \"" + tokens[i].text + "\"");
                    for (size_t a = i; a < stop; ++a)
                        if (tokens[a].isOp("=>"))
                            throw unsupported("named arguments (=>)");
                    if (stop - i > 2)
                        arguments = translate("SELECT " + text(i + 1, stop - 1));
                }
                out.steps.push_back({BlockStep::Kind::Call, arguments, routine->name});
            }
        } else {
            throw Error(6550, "PLS-00103: Encountered the symbol \"" + first.text + "\"");
        }
        begin = stop + 1;
    }
}

} // namespace oracle
