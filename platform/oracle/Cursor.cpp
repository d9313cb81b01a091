#include "Cursor.h"

#include "Error.h"
#include "Session.h"
#include "SqliteErrors.h"
#include "SqliteValues.h"
#include "Tokenizer.h"

#include <sqlite3.h>

namespace oracle {

Cursor Cursor::materialised(ResultRows rows)
{
    Cursor cursor;
    cursor.columns_ = std::move(rows.columns);
    cursor.rows_ = std::move(rows.rows);
    return cursor;
}

Cursor Cursor::live(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt,
                    std::shared_ptr<const Translation> translation)
{
    Cursor cursor;
    cursor.columns_ = columnNames(stmt, *translation);
    cursor.connection_ = std::move(connection);
    cursor.stmt_ = stmt;
    cursor.translation_ = std::move(translation);
    return cursor;
}

Cursor::Cursor(Cursor&& other) noexcept
{
    *this = std::move(other);
}

Cursor& Cursor::operator=(Cursor&& other) noexcept
{
    if (this != &other) {
        close();
        columns_ = std::move(other.columns_);
        row_ = std::move(other.row_);
        rows_ = std::move(other.rows_);
        nextRow_ = other.nextRow_;
        connection_ = std::move(other.connection_);
        stmt_ = other.stmt_;
        translation_ = std::move(other.translation_);
        other.stmt_ = nullptr;
    }
    return *this;
}

Cursor::~Cursor()
{
    close();
}

int Cursor::columnIndex(std::string_view name) const
{
    const std::string upper = toUpper(name);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (toUpper(columns_[i]) == upper)
            return static_cast<int>(i);
    return -1;
}

const Value& Cursor::value(std::string_view column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw Error(904, "\"" + toUpper(column) + "\": invalid identifier");
    return row_.at(static_cast<size_t>(index));
}

bool Cursor::next()
{
    if (!stmt_) {
        if (nextRow_ >= rows_.size()) {
            row_.clear();
            return false;
        }
        row_ = std::move(rows_[nextRow_++]);
        return true;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        const int count = sqlite3_column_count(stmt_);
        row_.clear();
        for (int i = 0; i < count; ++i)
            row_.push_back(columnValue(stmt_, i));
        return true;
    }
    row_.clear();
    if (rc == SQLITE_DONE) {
        finishLive();
        return false;
    }
    const std::string message = sqlite3_errmsg(connection_->handle());
    const auto schemas = connection_->session().routines().schemas();
    finishLive();
    throw oracleError(rc, message, schemas);
}

void Cursor::finishLive()
{
    if (stmt_) {
        connection_->release(translation_->sql, stmt_);
        stmt_ = nullptr;
    }
    connection_.reset();
}

void Cursor::close()
{
    finishLive();
    rows_.clear();
    row_.clear();
}

} // namespace oracle
