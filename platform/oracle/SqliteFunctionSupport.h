#pragma once
// What every function the engine registers in SQLite needs: its text arguments whole, and no
// exception crossing SQLite's C frames.
#include <exception>
#include <new>
#include <sqlite3.h>
#include <string>

namespace oracle {

// The text of an argument as SQLite holds it, embedded NULs included; empty for NULL.
inline std::string sqliteText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string(text, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string();
}

// Runs a function's body; an exception becomes the statement's error text (ORA- texts pass as
// they are).
template <typename Body>
void guarded(sqlite3_context* context, Body body)
{
    try {
        body();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "ORA-00600: internal error code, arguments: [unknown exception]", -1);
    }
}

} // namespace oracle
