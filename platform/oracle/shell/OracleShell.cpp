#include "OracleShell.h"

#include "DatabaseBackup.h"
#include "DbmsOutput.h"
#include "DisplayText.h"
#include "Error.h"
#include "NumberFormatModels.h"
#include "Session.h"
#include "Tokenizer.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>

namespace oracle {

namespace {

const char* const kUsage =
    "usage: oracle-shell [--new] [--user NAME] [--bind NAME=VALUE]... [-c STATEMENT]... DATABASE_FILE\n"
    "       oracle-shell --backup FILE DATABASE_FILE\n"
    "  --new     create a new database file (refused when the file exists)\n"
    "  -c        run one statement and exit (repeatable); otherwise statements are read from standard\n"
    "            input: end a statement with ';' at the end of a line, a block with a line holding '/'\n"
    "  --bind    value for the parameter :NAME (a number when it reads as one, text otherwise)\n"
    "  --backup  write a consistent copy of the database to the new file FILE, also while stations\n"
    "            are recording into it: the copy holds every transaction committed before it began\n";

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool startsBlock(const std::string& statement)
{
    const std::string upper = toUpper(trim(statement));
    return upper.rfind("BEGIN", 0) == 0 || upper.rfind("DECLARE", 0) == 0;
}

Value bindValueFromText(const std::string& text, const NlsSettings& nls)
{
    try {
        return Value::real(parseNumber(text, nls));
    } catch (const Error&) {
        return Value::text(text);
    }
}

void printCursor(Cursor& cursor, const NlsSettings& nls, std::ostream& out)
{
    const auto& columns = cursor.columns();
    std::vector<std::vector<std::string>> rows;
    std::vector<size_t> widths;
    for (const auto& c : columns)
        widths.push_back(c.size());
    while (cursor.next()) {
        std::vector<std::string> row;
        for (size_t i = 0; i < columns.size(); ++i) {
            row.push_back(displayText(cursor.value(i), nls));
            widths[i] = std::max(widths[i], row.back().size());
        }
        rows.push_back(std::move(row));
    }
    auto printRow = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            out << cells[i];
            if (i + 1 < cells.size())
                out << std::string(widths[i] - cells[i].size() + 1, ' ');
        }
        out << '\n';
    };
    printRow(columns);
    std::vector<std::string> rule;
    for (size_t w : widths)
        rule.push_back(std::string(w, '-'));
    printRow(rule);
    for (const auto& row : rows)
        printRow(row);
    out << '\n' << rows.size() << (rows.size() == 1 ? " row selected.\n" : " rows selected.\n");
}

bool runStatement(Session& session, const std::string& statement, const ShellOptions& options, std::ostream& out,
                  std::ostream& err)
{
    try {
        Binds binds;
        const NlsSettings nls = session.state().nls();
        for (const auto& [name, value] : options.binds)
            binds.set(name, bindValueFromText(value, nls));
        const auto translation = session.translate(statement);
        if (translation->kind == StatementKind::Query) {
            Cursor cursor = session.query(statement, binds);
            printCursor(cursor, session.state().nls(), out);
        } else {
            const std::int64_t changed = session.execute(statement, binds);
            if (translation->kind == StatementKind::Dml)
                out << changed << (changed == 1 ? " row" : " rows") << " affected.\n";
            else
                out << "Done.\n";
        }
        for (const auto& line : takeDbmsOutput(session.state()))
            out << line << '\n';
        return true;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return false;
    }
}

int backUp(const ShellOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        backupDatabase(options.databasePath, options.backupPath);
    } catch (const std::exception& e) {
        err << "oracle-shell: " << e.what() << '\n';
        return 1;
    }
    out << "Backup of " << options.databasePath << " written to " << options.backupPath << ".\n";
    return 0;
}

} // namespace

bool parseShellArguments(int argc, char** argv, ShellOptions& options, std::ostream& err)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto needValue = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--new") {
            options.createNew = true;
        } else if (arg == "--user" || arg == "-c" || arg == "--bind" || arg == "--backup") {
            const char* value = needValue();
            if (!value) {
                err << kUsage;
                return false;
            }
            if (arg == "--user") {
                options.userName = value;
            } else if (arg == "--backup") {
                options.backupPath = value;
            } else if (arg == "-c") {
                options.commands.emplace_back(value);
            } else {
                const std::string binding = value;
                const auto eq = binding.find('=');
                if (eq == std::string::npos || eq == 0) {
                    err << kUsage;
                    return false;
                }
                options.binds.emplace_back(binding.substr(0, eq), binding.substr(eq + 1));
            }
        } else if (arg == "-h" || arg == "--help" || !options.databasePath.empty() || arg.rfind("-", 0) == 0) {
            err << kUsage;
            return false;
        } else {
            options.databasePath = arg;
        }
    }
    const bool backupWithOthers =
        !options.backupPath.empty() && (options.createNew || !options.commands.empty() || !options.binds.empty());
    if (options.databasePath.empty() || backupWithOthers) {
        err << kUsage;
        return false;
    }
    return true;
}

int runShell(const ShellOptions& options, std::shared_ptr<const RoutineRegistry> routines, std::istream& in,
             std::ostream& out, std::ostream& err, bool interactive,
             const std::function<void(Session&)>& prepareNewDatabase)
{
    if (!options.backupPath.empty())
        return backUp(options, out, err);
    if (options.createNew && std::filesystem::exists(options.databasePath)) {
        err << "oracle-shell: " << options.databasePath << " already exists; --new creates a new database only\n";
        return 1;
    }
    if (!options.createNew && !std::filesystem::exists(options.databasePath)) {
        err << "oracle-shell: " << options.databasePath << " does not exist (use --new to create it)\n";
        return 1;
    }
    std::unique_ptr<Session> session;
    try {
        session = Session::open(options.databasePath, {options.userName, std::move(routines)});
        if (options.createNew && prepareNewDatabase)
            prepareNewDatabase(*session);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        if (options.createNew) {
            session.reset();
            std::error_code ignored;
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(options.databasePath + suffix, ignored);
        }
        return 1;
    }

    bool ok = true;
    if (!options.commands.empty()) {
        for (const auto& command : options.commands)
            ok = runStatement(*session, command, options, out, err) && ok;
        return ok ? 0 : 1;
    }

    std::string buffer;
    std::string line;
    if (interactive)
        out << "SQL> " << std::flush;
    while (std::getline(in, line)) {
        const std::string trimmed = trim(line);
        bool complete = false;
        if (trimmed == "/") {
            complete = true;
        } else if (!trimmed.empty() || !buffer.empty()) {
            buffer += line + '\n';
            if (!startsBlock(buffer) && !trimmed.empty() && trimmed.back() == ';') {
                buffer = trim(buffer);
                buffer.pop_back();
                complete = true;
            } else if (startsBlock(buffer) && toUpper(trimmed).size() >= 4
                       && toUpper(trimmed).compare(toUpper(trimmed).size() - 4, 4, "END;") == 0) {
                complete = true;
            }
        }
        if (complete && !trim(buffer).empty()) {
            ok = runStatement(*session, buffer, options, out, err) && ok;
            buffer.clear();
        }
        if (interactive)
            out << (buffer.empty() ? "SQL> " : "  2  ") << std::flush;
    }
    if (!trim(buffer).empty())
        ok = runStatement(*session, buffer, options, out, err) && ok;
    return ok ? 0 : 1;
}

} // namespace oracle
