#pragma once
// What the translator needs to know of the database's objects: which names are schemas,
// the table an unqualified name stands for (as a public synonym would), and column types.
// Every schema lives in one SQLite file; a table SCHEMA.NAME is the SQLite table SCHEMA__NAME.
#include "ColumnTypes.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace oracle {

struct ColumnInfo {
    std::string name; // upper case
    // What Oracle converts a text bound to this column into: 'N' number, 'D' date, 'T' text, ' ' nothing.
    char conversion = ' ';
    ColumnLimit limit;
    // A foreign key of some table references it.
    bool parentKey = false;
};

class NameResolver {
public:
    virtual ~NameResolver() = default;
    virtual bool isSchema(const std::string& upperName) const = 0;
    // Physical table of an unqualified table or view name, when exactly one schema has it.
    virtual std::optional<std::string> unqualifiedTable(const std::string& upperName) = 0;
    // Full name (SCHEMA.NAME) of an unqualified sequence name, when exactly one schema has it.
    virtual std::optional<std::string> unqualifiedSequence(const std::string& upperName) = 0;
    // Columns of a physical table in their order; empty when the table is unknown.
    virtual std::vector<ColumnInfo> columns(const std::string& physicalTable) = 0;
    // Whether a physical table is a global temporary table, whose rows each session keeps apart.
    virtual bool isTemporary(const std::string& physicalTable) = 0;
};

std::string physicalName(const std::string& upperSchema, const std::string& upperObject);
// SCHEMA.NAME for a physical name SCHEMA__NAME of a known schema; the name itself otherwise.
std::string oracleName(const std::string& physical, const std::vector<std::string>& schemas);

class Catalog : public NameResolver {
public:
    Catalog(std::string path, std::vector<std::string> schemas);
    ~Catalog() override;

    // Forget what was read: objects were created or dropped.
    void invalidate();
    // Closes the catalog's read-only connection; the next look-up opens it again.
    void close();

    bool isSchema(const std::string& upperName) const override;
    std::optional<std::string> unqualifiedTable(const std::string& upperName) override;
    std::optional<std::string> unqualifiedSequence(const std::string& upperName) override;
    std::vector<ColumnInfo> columns(const std::string& physicalTable) override;
    bool isTemporary(const std::string& physicalTable) override;
    const std::vector<std::string>& schemas() const { return schemas_; }

private:
    using NamesByShortName = std::unordered_map<std::string, std::vector<std::string>>;

    // The one full name an unqualified name stands for, when exactly one schema has it.
    std::optional<std::string> uniqueEntry(const NamesByShortName& names, const std::string& upperName);
    void loadIfNeeded();
    // Drops what was read when the file's schema changed since: another session's DDL.
    void forgetIfSchemaChanged();
    sqlite3* connection();

    const std::string path_;
    const std::vector<std::string> schemas_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool loaded_ = false;
    int schemaVersion_ = -1;
    NamesByShortName tablesByShortName_;
    NamesByShortName sequencesByShortName_;
    std::unordered_set<std::string> temporaryTables_;
    std::unordered_map<std::string, std::vector<ColumnInfo>> columns_;
};

} // namespace oracle
