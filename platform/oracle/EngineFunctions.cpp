#include "EngineFunctions.h"

#include "CallContext.h"
#include "Connection.h"
#include "DateFormatModels.h"
#include "Error.h"
#include "NumberFormatModels.h"
#include "Session.h"
#include "SqliteFunctionSupport.h"
#include "SqliteValues.h"
#include "TextLimits.h"
#include "Tokenizer.h"

#include <cmath>
#include <sqlite3.h>

namespace oracle {

namespace {

Connection& connectionOf(sqlite3_context* context)
{
    return *static_cast<Connection*>(sqlite3_user_data(context));
}



void sysdateFunction(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] { setResult(context, Value::date(connectionOf(context).session().state().sysdate())); });
}

void userFunction(sqlite3_context* context, int, sqlite3_value**)
{
    guarded(context, [&] { setResult(context, Value::text(connectionOf(context).session().state().userName())); });
}

const Translation& nextvalStatement()
{
    static const Translation statement = [] {
        Translation t;
        t.kind = StatementKind::Query;
        t.sql = "UPDATE ORA_SEQUENCES SET next_value = next_value + increment_by WHERE name = ?1 "
                "RETURNING next_value - increment_by";
        t.parameters = {"NAME"};
        return t;
    }();
    return statement;
}

// ORA_NEXTVAL(name, statement, place): one value per row of the statement.
void nextvalFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        Connection& connection = connectionOf(context);
        const std::string name = toUpper(sqliteText(argv[0]));
        const SequenceRows::Occurrence at{name, sqlite3_value_int64(argv[1]), sqlite3_value_int64(argv[2])};
        if (const auto rowValue = connection.sequenceRows().joinRow(at)) {
            sqlite3_result_int64(context, *rowValue);
            return;
        }
        const ResultRows rows = connection.fetchAll(nextvalStatement(), Binds{{"NAME", Value::text(name)}});
        if (rows.rows.empty())
            throw Error(2289, "sequence does not exist");
        const std::int64_t value = rows.rows.front().front().asInteger();
        connection.sequenceRows().beginRow(at, value);
        connection.session().state().setCurrval(name, value);
        sqlite3_result_int64(context, value);
    });
}

void currvalFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        const std::string name = toUpper(sqliteText(argv[0]));
        sqlite3_result_int64(context, connectionOf(context).session().state().currval(name));
    });
}

void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        if (argc < 1)
            throw Error(909, "invalid number of arguments");
        Connection& connection = connectionOf(context);
        const std::string name = sqliteText(argv[0]);
        const Routine* routine = connection.session().routines().findRoutine(name);
        if (!routine)
            throw Error(904, "\"" + name + "\": invalid identifier");
        if (routine->kind != RoutineKind::Function)
            throw Error(6553, "PLS-221: '" + name + "' is not a procedure or is undefined");
        std::vector<Value> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(valueFromSqlite(argv[i]));
        checkArgumentCount(*routine, arguments.size());
        CallContext call(connection);
        setResult(context, routine->body(call, arguments));
    });
}

void packageVariableFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        setResult(context, connectionOf(context).session().state().packageVariable(toUpper(sqliteText(argv[0]))));
    });
}

// A whole number as INTEGER, as SQLite holds it in a NUMBER column.
void numberResult(sqlite3_context* context, double number)
{
    if (std::floor(number) == number && std::fabs(number) < 9.0e15)
        sqlite3_result_int64(context, static_cast<std::int64_t>(number));
    else
        sqlite3_result_double(context, number);
}

// ORA_CONV(kind, value): a text bound to a NUMBER ('N') or DATE ('D') column is read under the
// session's NLS settings; a number or date bound to a text column ('T') is written under them.
void convertFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        const std::string kind = sqliteText(argv[0]);
        sqlite3_value* value = argv[1];
        const int type = sqlite3_value_type(value);
        const NlsSettings& nls = connectionOf(context).nls();
        if (kind == "N" && type == SQLITE_TEXT) {
            numberResult(context, parseNumber(sqliteText(value), nls));
        } else if (kind == "D" && type == SQLITE_TEXT) {
            setResult(context, Value::date(parseDate(sqliteText(value), nls.dateFormat, nls)));
        } else if (kind == "T" && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
            const double number = sqlite3_value_double(value);
            const std::string text = sqlite3_value_subtype(value) == kDateSubtype
                ? formatDate(number, nls.dateFormat, nls)
                : numberToText(number, nls);
            sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_result_value(context, value);
        }
    });
}

// ORA_DIVISOR(value): the right operand of a division, read as a number; zero is ORA-01476.
void divisorFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, [&] {
        sqlite3_value* value = argv[0];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            sqlite3_result_null(context);
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (sqlite3_value_double(value) == 0.0)
                throw Error(1476, "divisor is equal to zero");
            sqlite3_result_value(context, value);
            return;
        default: {
            const double number = parseNumber(sqliteText(value), connectionOf(context).nls());
            if (number == 0.0)
                throw Error(1476, "divisor is equal to zero");
            numberResult(context, number);
        }
        }
    });
}

// a || b: NULL as an empty text, numbers and dates as Oracle writes them without a format.
void concatFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, [&] {
        const NlsSettings& nls = connectionOf(context).nls();
        std::string text;
        for (int i = 0; i < argc; ++i) {
            sqlite3_value* value = argv[i];
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                text += sqlite3_value_subtype(value) == kDateSubtype
                    ? formatDate(sqlite3_value_double(value), nls.dateFormat, nls)
                    : numberToText(sqlite3_value_double(value), nls);
                break;
            case SQLITE_NULL:
                break;
            default:
                text += sqliteText(value);
            }
            requireVarchar2Length(text.size());
        }
        if (text.empty())
            sqlite3_result_null(context);
        else
            sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    });
}

} // namespace

void registerEngineFunctions(sqlite3* db, Connection* connection)
{
    struct Entry {
        const char* name;
        int args;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Entry entries[] = {
        {"ORA_SYSDATE", 0, sysdateFunction},      {"ORA_USER", 0, userFunction},
        {"ORA_NEXTVAL", 3, nextvalFunction},      {"ORA_CURRVAL", 1, currvalFunction},
        {"ORA_CALL", -1, callFunction},           {"ORA_PKGVAR", 1, packageVariableFunction},
        {"ORA_CONV", 2, convertFunction},         {"ORA_CONCAT", -1, concatFunction},
        {"ORA_DIVISOR", 1, divisorFunction},
    };
    for (const Entry& e : entries) {
        if (sqlite3_create_function_v2(db, e.name, e.args, SQLITE_UTF8, connection, e.function, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            throw Error(600, std::string("internal error code, arguments: [cannot register ") + e.name + "]");
    }
}

} // namespace oracle
