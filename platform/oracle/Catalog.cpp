#include "Catalog.h"

#include "Error.h"
#include "TemporaryTableDefinitions.h"
#include "Tokenizer.h"

#include <algorithm>
#include <sqlite3.h>

namespace oracle {

namespace {
constexpr std::string_view kSeparator = "__";

char conversionOf(const std::string& declaredType)
{
    const std::string t = toUpper(declaredType);
    if (t.find("DATE") != std::string::npos || t.find("TIMESTAMP") != std::string::npos)
        return 'D';
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos
        || t.find("TEXT") != std::string::npos || t.find("LONG") == 0)
        return 'T';
    if (t.find("NUM") != std::string::npos || t.find("INT") != std::string::npos
        || t.find("FLOAT") != std::string::npos || t.find("DEC") != std::string::npos
        || t.find("REAL") != std::string::npos || t.find("DOUBLE") != std::string::npos)
        return 'N';
    return ' ';
}

template <typename Row>
void forEachRow(sqlite3* db, const std::string& sql, Row row)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return; // a table the file does not have yet (a new database) has nothing to list
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        row(stmt);
    sqlite3_finalize(stmt);
}

// The text between quote characters, a quote inside it doubled.
std::string quoted(const std::string& text, char quote)
{
    std::string out(1, quote);
    for (char c : text)
        out += c == quote ? std::string(2, c) : std::string(1, c);
    return out + quote;
}

std::string columnText(sqlite3_stmt* stmt, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return text ? text : "";
}
} // namespace

std::string physicalName(const std::string& upperSchema, const std::string& upperObject)
{
    return upperSchema + std::string(kSeparator) + upperObject;
}

std::string oracleName(const std::string& physical, const std::vector<std::string>& schemas)
{
    const std::string upper = toUpper(physical);
    for (const auto& schema : schemas) {
        const std::string prefix = schema + std::string(kSeparator);
        if (upper.size() > prefix.size() && upper.compare(0, prefix.size(), prefix) == 0)
            return schema + "." + upper.substr(prefix.size());
    }
    return upper;
}

Catalog::Catalog(std::string path, std::vector<std::string> schemas)
    : path_(std::move(path)), schemas_(std::move(schemas))
{
}

Catalog::~Catalog()
{
    sqlite3_close_v2(db_);
}

void Catalog::close()
{
    std::lock_guard lock(mutex_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Catalog::invalidate()
{
    std::lock_guard lock(mutex_);
    loaded_ = false;
    columns_.clear();
}

bool Catalog::isSchema(const std::string& upperName) const
{
    return std::find(schemas_.begin(), schemas_.end(), upperName) != schemas_.end();
}

sqlite3* Catalog::connection()
{
    if (!db_) {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw Error(1034, "ORACLE not available: " + message);
        }
        sqlite3_busy_timeout(db_, 10000);
    }
    return db_;
}

void Catalog::forgetIfSchemaChanged()
{
    int version = -1;
    forEachRow(connection(), "PRAGMA schema_version", [&](sqlite3_stmt* stmt) { version = sqlite3_column_int(stmt, 0); });
    if (version == schemaVersion_)
        return;
    schemaVersion_ = version;
    loaded_ = false;
    columns_.clear();
}

void Catalog::loadIfNeeded()
{
    forgetIfSchemaChanged();
    if (loaded_)
        return;
    tablesByShortName_.clear();
    sequencesByShortName_.clear();
    temporaryTables_.clear();
    sqlite3* db = connection();
    forEachRow(db, kTemporaryTablesQuery, [&](sqlite3_stmt* stmt) {
        if (const auto table = temporaryTableOf(columnText(stmt, 0), columnText(stmt, 1)))
            temporaryTables_.insert(table->physicalName);
    });
    forEachRow(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view')", [&](sqlite3_stmt* stmt) {
        const std::string name = oracleName(columnText(stmt, 0), schemas_);
        const auto dot = name.find('.');
        if (dot != std::string::npos)
            tablesByShortName_[name.substr(dot + 1)].push_back(physicalName(name.substr(0, dot), name.substr(dot + 1)));
    });
    forEachRow(db, "SELECT name FROM ORA_SEQUENCES", [&](sqlite3_stmt* stmt) {
        const std::string name = columnText(stmt, 0);
        const auto dot = name.find('.');
        if (dot != std::string::npos)
            sequencesByShortName_[name.substr(dot + 1)].push_back(name);
    });
    loaded_ = true;
}

std::optional<std::string> Catalog::uniqueEntry(const NamesByShortName& names, const std::string& upperName)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    auto it = names.find(upperName);
    if (it == names.end() || it->second.size() != 1)
        return std::nullopt;
    return it->second.front();
}

std::optional<std::string> Catalog::unqualifiedTable(const std::string& upperName)
{
    return uniqueEntry(tablesByShortName_, upperName);
}

std::optional<std::string> Catalog::unqualifiedSequence(const std::string& upperName)
{
    return uniqueEntry(sequencesByShortName_, upperName);
}

bool Catalog::isTemporary(const std::string& physicalTable)
{
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return temporaryTables_.count(toUpper(physicalTable)) > 0;
}

std::vector<ColumnInfo> Catalog::columns(const std::string& physicalTable)
{
    std::lock_guard lock(mutex_);
    const std::string key = toUpper(physicalTable);
    forgetIfSchemaChanged();
    auto it = columns_.find(key);
    if (it != columns_.end())
        return it->second;
    std::vector<ColumnInfo> result;
    std::vector<bool> primaryKey;
    forEachRow(connection(), "PRAGMA table_info(" + quoted(key, '"') + ")", [&](sqlite3_stmt* stmt) {
        const std::string type = columnText(stmt, 2);
        result.push_back({toUpper(columnText(stmt, 1)), conversionOf(type), columnLimitOf(type)});
        primaryKey.push_back(sqlite3_column_int(stmt, 5) > 0);
    });
    // A foreign key that names no column references the primary key.
    forEachRow(connection(),
               "SELECT upper(f.\"to\") FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
               "WHERE m.type = 'table' AND upper(f.\"table\") = " + quoted(key, '\''),
               [&](sqlite3_stmt* stmt) {
                   const std::string referenced = columnText(stmt, 0);
                   for (size_t i = 0; i < result.size(); ++i)
                       if (referenced.empty() ? primaryKey[i] : result[i].name == referenced)
                           result[i].parentKey = true;
               });
    if (!result.empty())
        columns_[key] = result;
    return result;
}

} // namespace oracle
