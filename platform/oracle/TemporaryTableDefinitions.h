#pragma once
// Oracle's global temporary tables as the file defines them: one definition for every session, a
// table of the database file that never holds a row, marked by a trigger that refuses rows and
// whose name tells ON COMMIT PRESERVE or DELETE ROWS; dropping the table drops the mark. The
// translator sends a session's statements on such a table to its rows in ORA_SESSION
// (TemporaryTables.h).
#include "Tokenizer.h"
#include "Translation.h"

#include <optional>
#include <string>
#include <vector>

namespace oracle {

class NameResolver;

inline constexpr const char* kSessionSchema = "ORA_SESSION";

struct TemporaryTable {
    std::string physicalName;
    bool deleteOnCommit = false;
};

// CREATE GLOBAL TEMPORARY TABLE ... [ON COMMIT {DELETE | PRESERVE} ROWS]: fills out's kind and
// marker, and returns the tokens of the CREATE TABLE statement that defines the table.
std::vector<Token> parseCreateTemporaryTable(std::vector<Token> tokens, NameResolver& names, Translation& out);

// Lists the file's temporary tables: rows of a mark's name and its table, read by temporaryTableOf
// (nothing for a trigger that is no mark).
extern const char* const kTemporaryTablesQuery;
std::optional<TemporaryTable> temporaryTableOf(const std::string& marker, const std::string& table);

// A name as a quoted SQLite identifier.
std::string quotedIdentifier(const std::string& name);

} // namespace oracle
