#pragma once
// Oracle's global temporary tables: one definition for every session, rows private to the
// session that wrote them. The definition is a table of the database file that never holds a
// row, marked by a trigger that refuses rows and whose name tells ON COMMIT PRESERVE or DELETE
// ROWS; dropping the table drops the mark. Each session keeps its rows in an in-memory database
// of its own (schema ORA_SESSION), attached to its writer and to each of its reader connections
// and gone with the last of them; the translator sends the session's statements there.
#include "Tokenizer.h"
#include "Translation.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace oracle {

class Connection;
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

// A name for a new session's in-memory database, unique in the process.
std::string newSessionDatabase();
// Attaches the session's database as ORA_SESSION. Readers do not take table locks in it, so
// that a cursor left open never blocks the session's writer.
void attachSessionDatabase(sqlite3* db, const std::string& name, bool reader);

// Creates in the session's database each temporary table the file defines (with its indexes)
// that it lacks, and drops those no longer defined. Returns the tables whose rows go at commit.
std::vector<std::string> mirrorTemporaryTables(Connection& writer);

} // namespace oracle
