#include "TemporaryTables.h"

#include "Connection.h"
#include "Error.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <sqlite3.h>

namespace oracle {

namespace {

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

// The CREATE INDEX text of an index of the file's table, for the same table in ORA_SESSION.
std::string sessionIndex(const std::string& name, const std::string& table, const std::string& fileSql)
{
    const size_t columns = fileSql.find('(');
    const bool unique = toUpper(fileSql.substr(0, columns)).find("UNIQUE") != std::string::npos;
    return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + kSessionSchema + "." + quotedIdentifier(name)
        + " ON " + quotedIdentifier(table) + " " + fileSql.substr(columns);
}

} // namespace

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
    for (const auto& entry : present) {
        // Named, not bound: lambdas may not capture structured bindings before C++20's later fix.
        const std::string& name = entry.first;
        const std::string& type = entry.second;
        const bool isDefined = std::any_of(defined.begin(), defined.end(),
                                           [&](const TemporaryTable& t) { return t.physicalName == name; });
        if (type == "table" && !isDefined)
            sql += "DROP TABLE " + session + "." + quotedIdentifier(name) + ";";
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
                sql += "CREATE TABLE " + session + "." + quotedIdentifier(name) + " " + fileSql.substr(fileSql.find('(')) + ";";
            else
                sql += sessionIndex(name, t.physicalName, fileSql) + ";";
        }
    }
    if (!sql.empty())
        writer.exec(sql);
    return deletedOnCommit;
}

} // namespace oracle
