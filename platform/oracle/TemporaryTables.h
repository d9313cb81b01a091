#pragma once
// The rows of a session's global temporary tables (TemporaryTableDefinitions.h): each session
// keeps them in an in-memory database of its own (schema ORA_SESSION), attached to its writer and
// to each of its reader connections and gone with the last of them.
#include "TemporaryTableDefinitions.h"

#include <string>
#include <vector>

struct sqlite3;

namespace oracle {

class Connection;

// A name for a new session's in-memory database, unique in the process.
std::string newSessionDatabase();
// Attaches the session's database as ORA_SESSION. Readers do not take table locks in it, so
// that a cursor left open never blocks the session's writer.
void attachSessionDatabase(sqlite3* db, const std::string& name, bool reader);

// Creates in the session's database each temporary table the file defines (with its indexes)
// that it lacks, and drops those no longer defined. Returns the tables whose rows go at commit.
std::vector<std::string> mirrorTemporaryTables(Connection& writer);

} // namespace oracle
