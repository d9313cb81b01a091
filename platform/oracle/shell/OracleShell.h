#pragma once
// A command-line client for a database file, as one would use an Oracle client to look inside:
// runs statements given on the command line or read from standard input and prints the rows.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace oracle {

class RoutineRegistry;
class Session;

struct ShellOptions {
    std::string databasePath;
    bool createNew = false;
    std::string userName = "ORBIS";
    std::vector<std::string> commands;                     // -c statements, run in order
    std::vector<std::pair<std::string, std::string>> binds; // --bind NAME=VALUE
    std::string backupPath;                                 // --backup FILE: a copy instead of statements
};

// Parses argv; returns false (after printing usage to err) when the arguments are wrong.
bool parseShellArguments(int argc, char** argv, ShellOptions& options, std::ostream& err);

// Runs the commands, or standard input when there are none; with a backup path, writes the copy
// of the database instead. Returns 0 when every statement (or the copy) succeeded, 1 otherwise.
// A database created by --new is first handed to prepareNewDatabase (its schema, say); when that
// fails the new file is removed and nothing runs.
int runShell(const ShellOptions& options, std::shared_ptr<const RoutineRegistry> routines, std::istream& in,
             std::ostream& out, std::ostream& err, bool interactive,
             const std::function<void(Session&)>& prepareNewDatabase = {});

} // namespace oracle
