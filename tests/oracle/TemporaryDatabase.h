#pragma once
// A database file in a folder of its own that disappears with the test.
#include <cstdlib>
#include <filesystem>
#include <string>

class TemporaryDatabase {
public:
    TemporaryDatabase()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "oracle-test-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~TemporaryDatabase()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryDatabase(const TemporaryDatabase&) = delete;
    TemporaryDatabase& operator=(const TemporaryDatabase&) = delete;

    std::string path() const { return (folder_ / "test.db").string(); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
