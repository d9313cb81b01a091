#include "TDatabase.h"

#include "DatabaseParams.h"
#include "DatabaseRegistry.h"
#include "EDatabaseError.h"
#include "TQuery.h"

TDatabase::TDatabase(const QString& databaseName, std::shared_ptr<TDatabaseDriver> driver)
    : databaseName_(databaseName), driver_(std::move(driver))
{
    registerDatabase(*this);
}

TDatabase::~TDatabase()
{
    Close();
    unregisterDatabase(*this);
}

QStringList TDatabase::Params() const
{
    std::lock_guard lock(mutex_);
    return params_;
}

void TDatabase::setParams(const QStringList& params)
{
    std::lock_guard lock(mutex_);
    if (session_)
        throw EDatabaseError(
            QStringLiteral("Não é possível alterar os parâmetros do banco de dados '%1' com a conexão aberta")
                .arg(databaseName_));
    params_ = params;
}

QString TDatabase::ParamValue(const QString& name) const
{
    std::lock_guard lock(mutex_);
    return paramValue(params_, name);
}

void TDatabase::AttachHandle(quintptr handle)
{
    std::lock_guard lock(mutex_);
    Close();
    session_ = driver_->attach(handle);
    handle_ = handle;
}

void TDatabase::DetachHandle()
{
    std::lock_guard lock(mutex_);
    if (handle_ != 0)
        Close();
}

quintptr TDatabase::Handle() const
{
    std::lock_guard lock(mutex_);
    return handle_;
}

bool TDatabase::Connected() const
{
    std::lock_guard lock(mutex_);
    return session_ != nullptr;
}

void TDatabase::Open()
{
    std::lock_guard lock(mutex_);
    if (session_)
        return;
    session_ = driver_->connect(params_);
    if (afterConnect_)
        afterConnect_(*this);
}

void TDatabase::Close()
{
    std::lock_guard lock(mutex_);
    if (InTransaction())
        Rollback();
    CloseDataSets();
    session_.reset();
    handle_ = 0;
}

void TDatabase::CloseDataSets()
{
    std::lock_guard lock(mutex_);
    const std::set<TQuery*> open = dataSets_;
    for (TQuery* query : open)
        query->Close();
}

void TDatabase::setAfterConnect(AfterConnectEvent event)
{
    std::lock_guard lock(mutex_);
    afterConnect_ = std::move(event);
}

void TDatabase::setStatementLog(StatementLog log)
{
    std::lock_guard lock(mutex_);
    statementLog_ = std::move(log);
}

void TDatabase::EnableRole(const QString& role, const QString& password)
{
    if (password.contains(u'"'))
        throw EDatabaseError(QStringLiteral("A senha do papel %1 não pode conter aspas duplas").arg(role));
    QString sent = QStringLiteral("SET ROLE ") + role;
    QString logged = sent;
    if (!password.isEmpty()) {
        sent += QStringLiteral(" IDENTIFIED BY \"") + password + u'"';
        logged += QStringLiteral(" IDENTIFIED BY ***");
    }
    std::lock_guard lock(mutex_);
    ensureConnected();
    log(logged, {});
    session_->execute(sent, {});
}

void TDatabase::StartTransaction()
{
    std::unique_lock lock(mutex_);
    if (InTransaction())
        throw EDatabaseError(
            QStringLiteral("Já existe uma transação em andamento no banco de dados '%1'").arg(databaseName_));
    ensureConnected();
    session_->startTransaction();
    transactionOwner_ = std::this_thread::get_id();
    // The lock stays taken until the transaction ends.
    lock.release();
}

void TDatabase::Commit()
{
    std::lock_guard lock(mutex_);
    requireTransaction();
    try {
        session_->commit();
    } catch (...) {
        endTransaction();
        throw;
    }
    endTransaction();
}

void TDatabase::Rollback()
{
    std::lock_guard lock(mutex_);
    requireTransaction();
    session_->rollback();
    endTransaction();
}

bool TDatabase::InTransaction() const
{
    return transactionOwner_ == std::this_thread::get_id();
}

void TDatabase::requireTransaction() const
{
    if (!InTransaction())
        throw EDatabaseError(
            QStringLiteral("Nenhuma transação em andamento no banco de dados '%1'").arg(databaseName_));
}

void TDatabase::endTransaction()
{
    transactionOwner_ = std::thread::id();
    mutex_.unlock();
}

qint64 TDatabase::execute(const QString& sql, const TBoundParams& params)
{
    std::lock_guard lock(mutex_);
    ensureConnected();
    log(sql, params);
    return session_->execute(sql, params);
}

std::unique_ptr<TBackendCursor> TDatabase::openCursor(TQuery& owner, const QString& sql, const TBoundParams& params)
{
    std::lock_guard lock(mutex_);
    ensureConnected();
    log(sql, params);
    auto cursor = session_->open(sql, params);
    dataSets_.insert(&owner);
    return cursor;
}

bool TDatabase::fetch(TBackendCursor& cursor, std::vector<TVariant>& row)
{
    std::lock_guard lock(mutex_);
    return cursor.fetch(row);
}

void TDatabase::releaseCursor(std::unique_ptr<TBackendCursor> cursor)
{
    std::lock_guard lock(mutex_);
    cursor.reset();
}

void TDatabase::forgetDataSet(TQuery& owner)
{
    std::lock_guard lock(mutex_);
    dataSets_.erase(&owner);
}

void TDatabase::ensureConnected()
{
    if (!session_)
        Open();
}

void TDatabase::log(const QString& sql, const TBoundParams& params)
{
    if (statementLog_)
        statementLog_({sql, params});
}
