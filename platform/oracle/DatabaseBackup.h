#pragma once
// A consistent copy of a database file that sessions, in this process or in others, may be
// writing meanwhile: the copy is one snapshot of the file, so it holds every transaction
// committed before the copy began and no part of one committed later.
#include <string>

namespace oracle {

// Copies the database at path into copyPath, which must not exist yet. The copy is written
// under a temporary name beside copyPath and takes copyPath only once complete: a failure
// leaves neither a file at copyPath nor the temporary one. Throws std::runtime_error saying what
// failed (a missing database, a copy that exists already or cannot be written, a read error).
void backupDatabase(const std::string& path, const std::string& copyPath);

} // namespace oracle
