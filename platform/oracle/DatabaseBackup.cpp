#include "DatabaseBackup.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace oracle {

namespace {

namespace fs = std::filesystem;

// As long as a session's statements wait for a writer.
constexpr int kBusyTimeoutMs = 30000;

class SqliteFile {
public:
    SqliteFile(const std::string& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            throw std::runtime_error("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~SqliteFile() { sqlite3_close_v2(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A new empty file beside copyPath whose name says it is not a finished copy.
std::string createTemporaryFile(const std::string& copyPath)
{
    std::string name = copyPath + ".partial-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error("cannot write " + copyPath + ": " + std::strerror(errno));
    ::close(fd);
    return name;
}

void copyPages(const std::string& path, const std::string& target)
{
    // Read-write, though it only reads: should the stations end meanwhile, this connection is the
    // file's last, and only a writable one folds the write-ahead log back into the file.
    const SqliteFile source(path, SQLITE_OPEN_READWRITE);
    const SqliteFile copy(target, SQLITE_OPEN_READWRITE);
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    if (!backup)
        throw std::runtime_error("cannot back up " + path + ": " + sqlite3_errmsg(copy.handle()));
    // Every page in one step, so in one read snapshot of the source; the stations' writes go on
    // beside it and a step-by-step copy would start over at each of them.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("cannot back up " + path + ": " + sqlite3_errstr(rc));
}

} // namespace

void backupDatabase(const std::string& path, const std::string& copyPath)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw std::runtime_error("cannot back up " + path + ": no such database file");
    if (fs::exists(copyPath, error) || fs::is_symlink(copyPath, error))
        throw std::runtime_error(copyPath + " already exists; a backup goes to a new file");
    const std::string temporary = createTemporaryFile(copyPath);
    try {
        copyPages(path, temporary);
        fs::permissions(temporary, fs::status(path).permissions());
        fs::rename(temporary, copyPath);
    } catch (const fs::filesystem_error& e) {
        fs::remove(temporary, error);
        throw std::runtime_error("cannot write " + copyPath + ": " + e.code().message());
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
}

} // namespace oracle
