#include "SqliteErrors.h"

#include "Catalog.h"
#include "Tokenizer.h"

#include <cstdlib>
#include <sqlite3.h>

namespace oracle {

namespace {
bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string after(const std::string& s, const std::string& prefix)
{
    return s.substr(prefix.size());
}

// "ORBIS_PCP__LOTE_ENTRADA.PESO" as "ORBIS_PCP"."LOTE_ENTRADA"."PESO".
std::string quotedPath(const std::string& column, const std::vector<std::string>& schemas)
{
    const auto dot = column.rfind('.');
    const std::string table = oracleName(column.substr(0, dot), schemas);
    std::string out;
    std::string part;
    auto flush = [&] {
        out += (out.empty() ? "\"" : ".\"") + part + "\"";
        part.clear();
    };
    for (char c : table + "." + toUpper(column.substr(dot + 1))) {
        if (c == '.')
            flush();
        else
            part += c;
    }
    flush();
    return out;
}

std::string firstColumn(const std::string& list)
{
    return list.substr(0, list.find(','));
}
} // namespace

Error oracleError(int resultCode, const std::string& message, const std::vector<std::string>& schemas, bool isDelete)
{
    if (startsWith(message, "ORA-") && message.size() > 10 && message[9] == ':')
        return Error(std::atoi(message.c_str() + 4), message.substr(11));
    if (startsWith(message, "no such table: ") || startsWith(message, "no such view: "))
        return Error(942, "table or view does not exist");
    if (startsWith(message, "no such column: "))
        return Error(904, "\"" + toUpper(after(message, "no such column: ")) + "\": invalid identifier");
    if (startsWith(message, "no such function: "))
        return Error(904, "\"" + toUpper(after(message, "no such function: ")) + "\": invalid identifier");
    if (startsWith(message, "UNIQUE constraint failed: ")) {
        const std::string column = firstColumn(after(message, "UNIQUE constraint failed: "));
        const auto dot = column.rfind('.');
        return Error(1, "unique constraint (" + oracleName(column.substr(0, dot), schemas) + "."
                            + toUpper(column.substr(dot + 1)) + ") violated");
    }
    if (startsWith(message, "NOT NULL constraint failed: "))
        return Error(1400, "cannot insert NULL into (" + quotedPath(after(message, "NOT NULL constraint failed: "), schemas) + ")");
    if (startsWith(message, "CHECK constraint failed: "))
        return Error(2290, "check constraint (" + toUpper(after(message, "CHECK constraint failed: ")) + ") violated");
    if (startsWith(message, "FOREIGN KEY constraint failed")) {
        return isDelete ? Error(2292, "integrity constraint violated - child record found")
                        : Error(2291, "integrity constraint violated - parent key not found");
    }
    if (message.find("already exists") != std::string::npos)
        return Error(955, "name is already used by an existing object");
    if (startsWith(message, "wrong number of arguments to function"))
        return Error(909, "invalid number of arguments");
    if (message.find("syntax error") != std::string::npos || message.find("incomplete input") != std::string::npos)
        return Error(900, "invalid SQL statement (" + message + ")");
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (primary == SQLITE_READONLY)
        return Error(16000, "database open for read-only access");
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB)
        return Error(1034, "ORACLE not available (" + message + ")");
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR)
        return Error(1114, "IO error writing block to file (" + message + ")");
    return Error(600, "internal error code, arguments: [" + message + "]");
}

} // namespace oracle
