#include "Session.h"

#include "CallContext.h"
#include "Error.h"
#include "TemporaryTables.h"
#include "Translator.h"

#include <stdexcept>
#include <vector>

namespace oracle {

namespace {
constexpr size_t kTranslationCacheSize = 4096;

// Objects of the engine itself, present in every database file.
constexpr const char* kEngineObjects =
    "CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
    "INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
    "CREATE TABLE IF NOT EXISTS ORA_SEQUENCES (name TEXT PRIMARY KEY, next_value INTEGER NOT NULL,"
    " increment_by INTEGER NOT NULL);";

Translation nativeStatement(std::string sql, std::vector<std::string> parameters)
{
    Translation t;
    t.kind = StatementKind::Dml;
    t.sql = std::move(sql);
    t.parameters = std::move(parameters);
    return t;
}

std::shared_ptr<const RoutineRegistry> registryOrEmpty(std::shared_ptr<const RoutineRegistry> routines)
{
    return routines ? std::move(routines) : std::make_shared<RoutineRegistry>();
}
} // namespace

struct Session::ReaderPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> idle;
};

Session::Session(std::string path, SessionOptions options)
    : path_(std::move(path)),
      sessionDatabase_(newSessionDatabase()),
      routines_(registryOrEmpty(std::move(options.routines))),
      state_(options.userName, routines_->packageVariables()),
      catalog_(path_, routines_->schemas()),
      readers_(std::make_shared<ReaderPool>())
{
}

std::unique_ptr<Session> Session::open(const std::string& path, SessionOptions options)
{
    std::unique_ptr<Session> session(new Session(path, std::move(options)));
    session->writer_ = std::make_unique<Connection>(path, *session, false);
    session->writer_->inWriteTransaction([&] { session->writer_->exec(kEngineObjects); });
    session->mirrorTemporaryTables();
    return session;
}

Session::~Session()
{
    // The writer closes last. The last connection to close checkpoints the write-ahead log into
    // the file and removes it, which the read-only catalog connection cannot do.
    {
        std::lock_guard lock(readers_->mutex);
        readers_->idle.clear();
    }
    catalog_.close();
    writer_.reset();
}

std::shared_ptr<const Translation> Session::translate(std::string_view sql)
{
    const std::string key(sql);
    {
        std::lock_guard lock(translationsMutex_);
        auto it = translations_.find(key);
        if (it != translations_.end())
            return it->second;
    }
    auto translation = Translator(catalog_, *routines_).translate(sql);
    std::lock_guard lock(translationsMutex_);
    if (translations_.size() >= kTranslationCacheSize)
        translations_.clear();
    translations_.emplace(key, translation);
    return translation;
}

void Session::mirrorTemporaryTables()
{
    std::lock_guard lock(writerMutex_);
    tablesEmptiedOnCommit_ = oracle::mirrorTemporaryTables(*writer_);
}

void Session::namesChanged()
{
    mirrorTemporaryTables();
    if (ownsTransaction())
        namesChangedInTransaction_ = true;
    catalog_.invalidate();
    std::lock_guard lock(translationsMutex_);
    translations_.clear();
}

// A translation may name tables as they were before another session changed the schema (a
// cached one, or one made before this session holds a temporary table created meanwhile): a
// missing table is looked up once more with fresh names.
template <typename Run>
auto Session::withTranslation(std::string_view sql, Run run) -> decltype(run(std::shared_ptr<const Translation>()))
{
    auto translation = translate(sql);
    try {
        return run(translation);
    } catch (const Error& e) {
        if (e.code() != 942)
            throw;
    }
    namesChanged();
    return run(translate(sql));
}

std::int64_t Session::execute(std::string_view sql, const Binds& binds)
{
    return withTranslation(sql, [&](std::shared_ptr<const Translation> t) { return executeTranslated(*t, binds); });
}

Cursor Session::query(std::string_view sql, const Binds& binds)
{
    return withTranslation(sql, [&](std::shared_ptr<const Translation> t) {
        if (t->kind != StatementKind::Query) {
            executeTranslated(*t, binds);
            return Cursor();
        }
        if (t->writes || ownsTransaction()) {
            std::lock_guard lock(writerMutex_);
            writer_->refreshNls();
            return Cursor::materialised(writer_->inWriteTransaction([&] { return writer_->fetchAll(*t, binds); }));
        }
        auto connection = leaseReader();
        connection->refreshNls();
        sqlite3_stmt* stmt = connection->prepare(*t, binds);
        return Cursor::live(std::move(connection), stmt, t);
    });
}

Value Session::queryValue(std::string_view sql, const Binds& binds)
{
    Cursor cursor = query(sql, binds);
    if (!cursor.next() || cursor.row().empty())
        return Value::null();
    return cursor.value(0);
}

void Session::executeNative(const std::string& sqliteSql)
{
    {
        std::lock_guard lock(writerMutex_);
        writer_->exec(sqliteSql);
    }
    namesChanged();
}

void Session::transaction(const std::function<void()>& body)
{
    if (ownsTransaction()) {
        body();
        return;
    }
    begin();
    try {
        body();
    } catch (...) {
        rollback();
        throw;
    }
    commit();
}

void Session::begin()
{
    writerMutex_.lock();
    if (ownsTransaction()) {
        writerMutex_.unlock();
        throw std::logic_error("a transaction is already open on this thread");
    }
    try {
        writer_->beginImmediate();
    } catch (...) {
        writerMutex_.unlock();
        throw;
    }
    namesChangedInTransaction_ = false;
    transactionOwner_.store(std::this_thread::get_id());
}

void Session::commit()
{
    requireOwnTransaction("commit");
    try {
        writer_->commit();
    } catch (...) {
        writer_->rollback();
        endTransaction();
        throw;
    }
    endTransaction();
}

void Session::rollback()
{
    requireOwnTransaction("rollback");
    writer_->rollback();
    endTransaction();
}

void Session::requireOwnTransaction(const char* operation) const
{
    if (!ownsTransaction())
        throw std::logic_error(std::string(operation) + " without a transaction open on this thread");
}

// Releases the writer taken by begin. Translations made inside did not know the column types
// of tables created inside: they are dropped.
void Session::endTransaction()
{
    transactionOwner_.store(std::thread::id());
    const bool stale = namesChangedInTransaction_;
    namesChangedInTransaction_ = false;
    writerMutex_.unlock();
    if (stale)
        namesChanged();
}

std::int64_t Session::executeTranslated(const Translation& t, const Binds& binds)
{
    switch (t.kind) {
    case StatementKind::Query:
    case StatementKind::Dml:
    case StatementKind::Block: {
        std::lock_guard lock(writerMutex_);
        writer_->refreshNls();
        return writer_->inWriteTransaction([&] { return writer_->runAny(t, binds); });
    }
    case StatementKind::Ddl: {
        {
            std::lock_guard lock(writerMutex_);
            writer_->run(t, binds);
        }
        namesChanged();
        return 0;
    }
    case StatementKind::CreateTemporaryTable: {
        {
            std::lock_guard lock(writerMutex_);
            writer_->inWriteTransaction([&] {
                writer_->run(t, binds);
                writer_->exec(t.temporaryTableMarker);
            });
        }
        namesChanged();
        return 0;
    }
    case StatementKind::CreateSequence: {
        static const Translation insert = nativeStatement(
            "INSERT INTO ORA_SEQUENCES (name, next_value, increment_by) VALUES (?1, ?2, ?3)", {"N", "S", "I"});
        {
            std::lock_guard lock(writerMutex_);
            const int code = [&] {
                try {
                    writer_->inWriteTransaction([&] {
                        writer_->run(insert, Binds{{"N", Value::text(t.sequence.name)},
                                                   {"S", Value::integer(t.sequence.startWith)},
                                                   {"I", Value::integer(t.sequence.incrementBy)}});
                    });
                } catch (const Error& e) {
                    return e.code();
                }
                return 0;
            }();
            if (code == 1)
                throw Error(955, "name is already used by an existing object");
        }
        namesChanged();
        return 0;
    }
    case StatementKind::DropSequence: {
        static const Translation remove = nativeStatement("DELETE FROM ORA_SEQUENCES WHERE name = ?1", {"N"});
        std::int64_t removed = 0;
        {
            std::lock_guard lock(writerMutex_);
            removed = writer_->inWriteTransaction(
                [&] { return writer_->run(remove, Binds{{"N", Value::text(t.sequence.name)}}); });
        }
        if (removed == 0)
            throw Error(2289, "sequence does not exist");
        namesChanged();
        return 0;
    }
    case StatementKind::SetRole:
        setRole(t);
        return 0;
    case StatementKind::AlterSession:
        alterSession(t);
        return 0;
    case StatementKind::TransactionControl:
        return 0;
    }
    return 0;
}

void Session::setRole(const Translation& t)
{
    if (t.role == "ALL" || t.role == "NONE")
        return;
    const RoleVerifier& verify = routines_->roleVerifier();
    if (!verify)
        throw Error(1919, "role '" + t.role + "' does not exist");
    {
        std::lock_guard lock(writerMutex_);
        CallContext context(*writer_);
        verify(context, t.role, t.rolePassword.value_or(""));
    }
    state_.enableRole(t.role);
}

void Session::alterSession(const Translation& t)
{
    NlsSettings nls = state_.nls();
    for (const auto& [name, value] : t.sessionSettings) {
        if (name == "NLS_NUMERIC_CHARACTERS") {
            if (value.size() != 2 || value[0] == value[1])
                throw Error(12705, "Cannot access NLS data files or invalid environment specified");
            nls.decimalChar = value[0];
            nls.groupChar = value[1];
        } else if (name == "NLS_DATE_FORMAT") {
            nls.dateFormat = value;
        } else if (name == "NLS_DATE_LANGUAGE") {
            nls.dateLanguage = sessionDateLanguage(value);
        } else {
            throw unsupported("ALTER SESSION SET " + name);
        }
    }
    state_.setNls(nls);
}

std::shared_ptr<Connection> Session::leaseReader()
{
    std::unique_ptr<Connection> connection;
    {
        std::lock_guard lock(readers_->mutex);
        if (!readers_->idle.empty()) {
            connection = std::move(readers_->idle.back());
            readers_->idle.pop_back();
        }
    }
    if (!connection)
        connection = std::make_unique<Connection>(path_, *this, true);
    std::weak_ptr<ReaderPool> pool = readers_;
    return std::shared_ptr<Connection>(connection.release(), [pool](Connection* c) {
        if (auto alive = pool.lock()) {
            std::lock_guard lock(alive->mutex);
            alive->idle.emplace_back(c);
        } else {
            delete c;
        }
    });
}

} // namespace oracle
