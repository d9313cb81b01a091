#include "TemporaryTableDefinitions.h"

#include "Catalog.h"
#include "Error.h"

namespace oracle {

namespace {

constexpr std::string_view kPreserveMark = "ORA_GTT_PRESERVE_ROWS__";
constexpr std::string_view kDeleteMark = "ORA_GTT_DELETE_ROWS__";

// Index i of the first significant token at or after i.
size_t nextSignificant(const std::vector<Token>& tokens, size_t i)
{
    while (i < tokens.size() && !tokens[i].significant())
        ++i;
    return i;
}

} // namespace

std::string quotedIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::vector<Token> parseCreateTemporaryTable(std::vector<Token> tokens, NameResolver& names, Translation& out)
{
    std::vector<size_t> sig;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].significant())
            sig.push_back(i);
    if (sig.size() < 4 || !tokens[sig[2]].isWord("TEMPORARY") || !tokens[sig[3]].isWord("TABLE"))
        throw Error(901, "invalid CREATE command");
    for (size_t s : sig)
        if (tokens[s].isWord("REFERENCES") || tokens[s].isWord("FOREIGN"))
            throw Error(14455, "attempt to create referential integrity constraint on temporary table");

    // Oracle's default is ON COMMIT DELETE ROWS.
    bool deleteOnCommit = true;
    size_t end = sig.size();
    if (end >= 4 && tokens[sig[end - 1]].isWord("ROWS") && tokens[sig[end - 3]].isWord("COMMIT")
        && tokens[sig[end - 4]].isWord("ON")) {
        const Token& mode = tokens[sig[end - 2]];
        if (!mode.isWord("PRESERVE") && !mode.isWord("DELETE"))
            throw Error(905, "missing keyword");
        deleteOnCommit = mode.isWord("DELETE");
        tokens.erase(tokens.begin() + static_cast<long>(sig[end - 4]), tokens.end());
    }
    // CREATE GLOBAL TEMPORARY TABLE name: the table's name follows TABLE.
    const size_t nameAt = nextSignificant(tokens, sig[3] + 1);
    const size_t dotAt = nextSignificant(tokens, nameAt + 1);
    const size_t secondAt = nextSignificant(tokens, dotAt + 1);
    if (nameAt >= tokens.size())
        throw Error(903, "invalid table name");
    const std::string first = tokens[nameAt].name();
    const bool qualified = dotAt < tokens.size() && tokens[dotAt].isOp(".") && secondAt < tokens.size()
        && names.isSchema(first);
    const TemporaryTable table{qualified ? physicalName(first, tokens[secondAt].name()) : first, deleteOnCommit};
    out.kind = StatementKind::CreateTemporaryTable;
    const std::string mark(deleteOnCommit ? kDeleteMark : kPreserveMark);
    out.temporaryTableMarker = "CREATE TRIGGER " + quotedIdentifier(mark + table.physicalName)
        + " BEFORE INSERT ON " + quotedIdentifier(table.physicalName)
        + " BEGIN SELECT RAISE(ABORT, 'ORA-00942: table or view does not exist'); END";
    // GLOBAL TEMPORARY goes: CREATE TABLE name ... remains.
    tokens.erase(tokens.begin() + static_cast<long>(sig[1]), tokens.begin() + static_cast<long>(sig[3]));
    return tokens;
}

const char* const kTemporaryTablesQuery =
    "SELECT name, tbl_name FROM main.sqlite_master WHERE type = 'trigger' AND name LIKE 'ORA_GTT_%'";

std::optional<TemporaryTable> temporaryTableOf(const std::string& marker, const std::string& table)
{
    const bool deletes = marker.compare(0, kDeleteMark.size(), kDeleteMark) == 0;
    if (!deletes && marker.compare(0, kPreserveMark.size(), kPreserveMark) != 0)
        return std::nullopt;
    return TemporaryTable{table, deletes};
}

} // namespace oracle
