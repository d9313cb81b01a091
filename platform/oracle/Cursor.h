#pragma once
// Rows of a query, fetched on demand. A cursor sees the data as of its opening (its own
// snapshot, as an Oracle cursor does) and holds one connection of its session until it is
// closed or reaches its end. Close cursors before their session is destroyed.
#include "Connection.h"
#include "Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace oracle {

class Cursor {
public:
    Cursor() = default;
    static Cursor materialised(ResultRows rows);
    static Cursor live(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt,
                       std::shared_ptr<const Translation> translation);
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    ~Cursor();

    const std::vector<std::string>& columns() const { return columns_; }
    // Column position by name, without regard to case; -1 when there is none.
    int columnIndex(std::string_view name) const;

    // Moves to the next row; false after the last one. Throws the statement's ORA error.
    bool next();
    const std::vector<Value>& row() const { return row_; }
    const Value& value(size_t column) const { return row_.at(column); }
    // Throws ORA-00904 for a column the query does not return.
    const Value& value(std::string_view column) const;

    void close();

private:
    void finishLive();

    std::vector<std::string> columns_;
    std::vector<Value> row_;
    // materialised
    std::vector<std::vector<Value>> rows_;
    size_t nextRow_ = 0;
    // live
    std::shared_ptr<Connection> connection_;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<const Translation> translation_;
};

} // namespace oracle
