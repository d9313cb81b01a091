#include "SqliteErrors.h"

#include "Catalog.h"
#include "Tokenizer.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sqlite3.h>

namespace oracle {

namespace {
bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

std::string after(const std::string& s, const std::string& prefix)
{
    return s.substr(prefix.size());
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// The text with every physical table name SCHEMA__NAME written as Oracle names it, SCHEMA.NAME.
std::string withOracleNames(const std::string& text, const std::vector<std::string>& schemas)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!isNameChar(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        const std::string word = text.substr(i, end - i);
        const std::string oracle = oracleName(word, schemas);
        out += oracle == toUpper(word) ? word : oracle;
        i = end;
    }
    return out;
}

// "ORBIS_PCP__LINHA.PESO" as "ORBIS_PCP"."LINHA"."PESO", the way Oracle quotes a column path.
std::string quotedPath(const std::string& path, const std::vector<std::string>& schemas)
{
    std::string out = "\"";
    for (char c : toUpper(withOracleNames(path, schemas)))
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    return out + "\"";
}

std::string firstColumn(const std::string& list)
{
    return list.substr(0, list.find(','));
}

// "table T has 3 columns but 2 values were supplied", "2 values for 3 columns": the numbers in order.
std::pair<long, long> firstTwoNumbers(const std::string& message)
{
    std::vector<long> numbers;
    for (size_t i = 0; i < message.size() && numbers.size() < 2; ++i) {
        if (std::isdigit(static_cast<unsigned char>(message[i])) && (i == 0 || message[i - 1] == ' ')) {
            numbers.push_back(std::strtol(message.c_str() + i, nullptr, 10));
            while (i < message.size() && std::isdigit(static_cast<unsigned char>(message[i])))
                ++i;
        }
    }
    numbers.resize(2, 0);
    return {numbers[0], numbers[1]};
}

Error valueCountError(long values, long columns)
{
    return values > columns ? Error(913, "too many values") : Error(947, "not enough values");
}

// Failures SQLite reports while preparing a statement: names, counts and clauses.
std::optional<Error> statementError(const std::string& message, const std::vector<std::string>& schemas)
{
    if (startsWith(message, "no such table: ") || startsWith(message, "no such view: "))
        return Error(942, "table or view does not exist");
    if (startsWith(message, "no such column: "))
        return Error(904, quotedPath(after(message, "no such column: "), schemas) + ": invalid identifier");
    if (startsWith(message, "no such function: "))
        return Error(904, "\"" + toUpper(after(message, "no such function: ")) + "\": invalid identifier");
    if (startsWith(message, "table ") && contains(message, " has no column named "))
        return Error(904, quotedPath(message.substr(message.find(" named ") + 7), schemas) + ": invalid identifier");
    if (startsWith(message, "table ") && contains(message, " values were supplied")) {
        const auto [columns, values] = firstTwoNumbers(message);
        return valueCountError(values, columns);
    }
    if (contains(message, " values for ") && contains(message, " columns")) {
        const auto [values, columns] = firstTwoNumbers(message);
        return valueCountError(values, columns);
    }
    if (startsWith(message, "sub-select returns "))
        return Error(913, "too many values");
    if (startsWith(message, "ambiguous column name: "))
        return Error(918, "column ambiguously defined");
    if (startsWith(message, "misuse of aggregate") || startsWith(message, "aggregate functions are not allowed"))
        return Error(934, "group function is not allowed here");
    if (contains(message, "ORDER BY term out of range"))
        return Error(1785, "ORDER BY item must be the number of a SELECT-list expression");
    if (contains(message, "do not have the same number of result columns"))
        return Error(1789, "query block has incorrect number of result columns");
    if (startsWith(message, "cannot modify ") && contains(message, " because it is a view"))
        return Error(1732, "data manipulation operation not legal on this view");
    if (startsWith(message, "circular reference") || contains(message, " is circularly defined"))
        return Error(1731, "circular view definition encountered");
    if (startsWith(message, "no such index: "))
        return Error(1418, "specified index does not exist");
    if (startsWith(message, "no tables specified"))
        return Error(923, "FROM keyword not found where expected");
    if (startsWith(message, "unrecognized token: "))
        return Error(911, "invalid character");
    if (contains(message, "already exists"))
        return Error(955, "name is already used by an existing object");
    if (startsWith(message, "wrong number of arguments to function"))
        return Error(909, "invalid number of arguments");
    if (contains(message, "syntax error") || contains(message, "incomplete input"))
        return Error(900, "invalid SQL statement (" + withOracleNames(message, schemas) + ")");
    return std::nullopt;
}

// Constraints SQLite enforces while a statement runs.
std::optional<Error> constraintError(const std::string& message, const std::vector<std::string>& schemas,
                                     const Translation* statement)
{
    if (startsWith(message, "UNIQUE constraint failed: ")) {
        // An index on expressions is named ("index 'SCHEMA__NAME'"), as Oracle names every one.
        const std::string failed = after(message, "UNIQUE constraint failed: ");
        const std::string index = "index '";
        const std::string name = startsWith(failed, index) && failed.size() > index.size() && failed.back() == '\''
            ? failed.substr(index.size(), failed.size() - index.size() - 1)
            : firstColumn(failed);
        return Error(1, "unique constraint (" + toUpper(withOracleNames(name, schemas)) + ") violated");
    }
    if (startsWith(message, "NOT NULL constraint failed: ")) {
        const std::string column = quotedPath(after(message, "NOT NULL constraint failed: "), schemas);
        if (statement && statement->isUpdate)
            return Error(1407, "cannot update (" + column + ") to NULL");
        return Error(1400, "cannot insert NULL into (" + column + ")");
    }
    if (startsWith(message, "CHECK constraint failed: "))
        return Error(2290, "check constraint ("
                               + toUpper(withOracleNames(after(message, "CHECK constraint failed: "), schemas))
                               + ") violated");
    if (startsWith(message, "FOREIGN KEY constraint failed")) {
        const bool leavesChildren = statement && (statement->isDelete || statement->updatesParentKey);
        return leavesChildren ? Error(2292, "integrity constraint violated - child record found")
                              : Error(2291, "integrity constraint violated - parent key not found");
    }
    return std::nullopt;
}
} // namespace

Error oracleError(int resultCode, const std::string& message, const std::vector<std::string>& schemas,
                  const Translation* statement)
{
    if (startsWith(message, "ORA-") && message.size() > 10 && message[9] == ':')
        return Error(std::atoi(message.c_str() + 4), message.substr(11));
    if (auto error = statementError(message, schemas))
        return *error;
    if (auto error = constraintError(message, schemas, statement))
        return *error;
    if (message == "integer overflow")
        return Error(1426, "numeric overflow");
    const std::string text = withOracleNames(message, schemas);
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    case SQLITE_READONLY: return Error(16000, "database open for read-only access");
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB: return Error(1034, "ORACLE not available (" + text + ")");
    case SQLITE_FULL:
    case SQLITE_IOERR: return Error(1114, "IO error writing block to file (" + text + ")");
    case SQLITE_MISMATCH: return Error(1722, "invalid number");
    case SQLITE_INTERRUPT: return Error(1013, "user requested cancel of current operation");
    case SQLITE_NOMEM: return Error(4030, "out of process memory when trying to allocate memory");
    default: return Error(600, "internal error code, arguments: [" + text + "]");
    }
}

} // namespace oracle
