#include "TemporaryTables.h"

#include "Catalog.h"
#include "Connection.h"
#include "Error.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace oracle {

namespace {

constexpr std::string_view kPreserveMark = "ORA_GTT_PRESERVE_ROWS__";
constexpr std::string_view kDeleteMark = "ORA_GTT_DELETE_ROWS__";

std::string quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Rows of SQLite's own SQL run on the connection, with one text parameter when given.
ResultRows rowsOf(Connection& connection, const std::string& sql, const std::string& parameter = {})
{
    Translation statement;
    statement.kind = StatementKind::Query;
    statement.sql = sql;
    Binds binds;
    if (!parameter.empty()) {
        statement.parameters = {"P"};
        binds = Binds{{"P", Value::text(parameter)}};
    }
    return connection.fetchAll(statement, binds);
}

// Index i of the first significant token at or after i.
size_t nextSignificant(const std::vector<Token>& tokens, size_t i)
{
    while (i < tokens.size() && !tokens[i].significant())
        ++i;
    return i;
}

// The CREATE INDEX text of an index of the file's table, for the same table in ORA_SESSION.
std::string sessionIndex(const std::string& name, const std::string& table, const std::string& fileSql)
{
    const size_t columns = fileSql.find('(');
    const bool unique = toUpper(fileSql.substr(0, columns)).find("UNIQUE") != std::string::npos;
    return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + kSessionSchema + "." + quoted(name)
        + " ON " + quoted(table) + " " + fileSql.substr(columns);
}

} // namespace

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
    out.temporaryTableMarker = "CREATE TRIGGER " + quoted(std::string(deleteOnCommit ? kDeleteMark : kPreserveMark)
                                                          + table.physicalName)
        + " BEFORE INSERT ON " + quoted(table.physicalName)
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

std::string newSessionDatabase()
{
    // In-memory databases are seen only by the process that makes them: a counter is unique enough.
    static std::atomic<unsigned long> sessions{0};
    return "file:ora-session-" + std::to_string(++sessions) + "?mode=memory&cache=shared";
}

void attachSessionDatabase(sqlite3* db, const std::string& name, bool reader)
{
    std::string sql = "ATTACH DATABASE '" + name + "' AS " + kSessionSchema + ";";
    if (reader)
        sql += "PRAGMA read_uncommitted=1;";
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "out of memory";
        sqlite3_free(message);
        throw Error(1034, "ORACLE not available (cannot open the session's temporary tables: " + text + ")");
    }
}

std::vector<std::string> mirrorTemporaryTables(Connection& writer)
{
    const std::string session = kSessionSchema;
    std::map<std::string, std::string> present; // name, type
    for (const auto& row : rowsOf(writer, "SELECT name, type FROM " + session + ".sqlite_master").rows)
        present.emplace(row[0].asText(), row[1].asText());
    std::vector<TemporaryTable> defined;
    for (const auto& row : rowsOf(writer, kTemporaryTablesQuery).rows)
        if (auto table = temporaryTableOf(row[0].asText(), row[1].asText()))
            defined.push_back(*table);

    std::string sql;
    for (const auto& [name, type] : present) {
        const bool isDefined = std::any_of(defined.begin(), defined.end(),
                                           [&](const TemporaryTable& t) { return t.physicalName == name; });
        if (type == "table" && !isDefined)
            sql += "DROP TABLE " + session + "." + quoted(name) + ";";
    }
    std::vector<std::string> deletedOnCommit;
    for (const TemporaryTable& t : defined) {
        if (t.deleteOnCommit)
            deletedOnCommit.push_back(t.physicalName);
        const ResultRows objects = rowsOf(writer,
                                          "SELECT type, name, sql FROM main.sqlite_master WHERE tbl_name = ?1 "
                                          "AND sql IS NOT NULL AND type IN ('table', 'index') ORDER BY type DESC",
                                          t.physicalName);
        for (const auto& row : objects.rows) {
            const std::string name = row[1].asText();
            const std::string fileSql = row[2].asText();
            if (present.count(name))
                continue;
            if (row[0].asText() == "table")
                sql += "CREATE TABLE " + session + "." + quoted(name) + " " + fileSql.substr(fileSql.find('(')) + ";";
            else
                sql += sessionIndex(name, t.physicalName, fileSql) + ";";
        }
    }
    if (!sql.empty())
        writer.exec(sql);
    return deletedOnCommit;
}

} // namespace oracle
