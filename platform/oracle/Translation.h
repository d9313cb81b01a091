#pragma once
// The result of translating one Oracle statement: what the session runs and how.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oracle {

enum class StatementKind {
    Query,              // SELECT: sql
    Dml,                // INSERT, UPDATE, DELETE: sql
    Ddl,                // CREATE/DROP TABLE, INDEX, VIEW: sql
    CreateTemporaryTable, // CREATE GLOBAL TEMPORARY TABLE: sql, then temporaryTableMarker
    CreateSequence,     // sequence
    DropSequence,       // sequence.name
    Block,              // BEGIN ... END;: steps
    SetRole,            // role, rolePassword
    AlterSession,       // sessionSettings
    TransactionControl, // COMMIT, ROLLBACK: every statement commits by itself already
};

struct Translation;

struct BlockStep {
    enum class Kind { Statement, Call, Assign };
    Kind kind = Kind::Statement;
    // Statement: the DML to run. Call and Assign: a SELECT whose columns are the
    // procedure's arguments or the assigned value (null when a call has no arguments).
    std::shared_ptr<const Translation> statement;
    std::string target; // Call: full routine name. Assign: full package variable name.
};

struct SequenceDefinition {
    std::string name; // SCHEMA.NAME
    std::int64_t startWith = 1;
    std::int64_t incrementBy = 1;
};

struct Translation {
    StatementKind kind = StatementKind::Query;
    std::string sql;
    // Upper-case parameter names: parameters[0] binds ?1, and so on.
    std::vector<std::string> parameters;
    // Double-quoted identifiers as written: result columns named by them keep their case.
    std::set<std::string> quotedNames;
    // Runs inside a write transaction: DML, NEXTVAL, routines that change data.
    bool writes = false;
    bool isDelete = false;
    bool isUpdate = false;
    // An UPDATE that sets a column other tables reference: a foreign key failure is a child left behind.
    bool updatesParentKey = false;

    std::vector<BlockStep> steps;
    SequenceDefinition sequence;
    std::string role;
    std::optional<std::string> rolePassword;
    std::vector<std::pair<std::string, std::string>> sessionSettings;
    std::string temporaryTableMarker;
};

} // namespace oracle
