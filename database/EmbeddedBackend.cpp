#include "EmbeddedBackend.h"

#include "DatabaseParams.h"
#include "EDatabaseError.h"

#include "Error.h"
#include "Session.h"

#include <QFileInfo>

#include <cmath>

namespace {

EDatabaseError serverError(const oracle::Error& e)
{
    return EDatabaseError(QString::fromUtf8(e.what()), e.code());
}

oracle::Value toValue(const TVariant& variant)
{
    const TVariant& v = variant.target();
    switch (v.type()) {
    case TVarType::Empty:
    case TVarType::Null:
        return oracle::Value::null();
    case TVarType::Single:
    case TVarType::Double:
    case TVarType::Currency:
        return oracle::Value::real(v.toDouble());
    case TVarType::Date:
        return oracle::Value::date(v.toDateTime());
    case TVarType::String:
    case TVarType::UString:
    case TVarType::OleStr:
        return oracle::Value::text(v.toString().toStdString());
    case TVarType::Array:
    case TVarType::ByRef:
        throw EDatabaseError(QStringLiteral("Tipo de parâmetro não suportado: %1").arg(TVariant::typeName(v.type())));
    default:
        return oracle::Value::integer(std::llround(v.toDouble()));
    }
}

oracle::Binds toBinds(const TBoundParams& params)
{
    oracle::Binds binds;
    for (const TBoundParam& param : params)
        binds.set(param.name.toStdString(), toValue(param.value));
    return binds;
}

TVariant toVariant(const oracle::Value& value)
{
    switch (value.type()) {
    case oracle::ValueType::Null:
        return TVariant::null();
    case oracle::ValueType::Integer:
    case oracle::ValueType::Real:
        return TVariant(value.asDouble());
    case oracle::ValueType::Text:
        return TVariant(QString::fromStdString(value.asText()));
    case oracle::ValueType::Date:
        return TVariant::date(value.asDouble());
    case oracle::ValueType::Blob: {
        const oracle::Value::Blob& bytes = value.asBlob();
        return TVariant::ansiString(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    }
    return TVariant::null();
}

class EmbeddedCursor : public TBackendCursor {
public:
    explicit EmbeddedCursor(oracle::Cursor cursor) : cursor_(std::move(cursor))
    {
        for (const std::string& column : cursor_.columns())
            columns_.append(QString::fromStdString(column));
    }

    QStringList columns() const override { return columns_; }

    bool fetch(std::vector<TVariant>& row) override
    {
        try {
            if (!cursor_.next())
                return false;
        } catch (const oracle::Error& e) {
            throw serverError(e);
        }
        row.clear();
        for (const oracle::Value& value : cursor_.row())
            row.push_back(toVariant(value));
        return true;
    }

private:
    oracle::Cursor cursor_;
    QStringList columns_;
};

class EmbeddedSession : public TBackendSession {
public:
    explicit EmbeddedSession(oracle::Session& session) : session_(session) {}
    explicit EmbeddedSession(std::unique_ptr<oracle::Session> owned) : session_(*owned), owned_(std::move(owned)) {}

    qint64 execute(const QString& sql, const TBoundParams& params) override
    {
        try {
            return session_.execute(sql.toStdString(), toBinds(params));
        } catch (const oracle::Error& e) {
            throw serverError(e);
        }
    }

    std::unique_ptr<TBackendCursor> open(const QString& sql, const TBoundParams& params) override
    {
        try {
            return std::make_unique<EmbeddedCursor>(session_.query(sql.toStdString(), toBinds(params)));
        } catch (const oracle::Error& e) {
            throw serverError(e);
        }
    }

    void startTransaction() override
    {
        try {
            session_.begin();
        } catch (const oracle::Error& e) {
            throw serverError(e);
        }
    }
    void commit() override
    {
        try {
            session_.commit();
        } catch (const oracle::Error& e) {
            throw serverError(e);
        }
    }
    void rollback() override { session_.rollback(); }

private:
    oracle::Session& session_;
    std::unique_ptr<oracle::Session> owned_;
};

} // namespace

quintptr embeddedHandle(oracle::Session& session)
{
    return reinterpret_cast<quintptr>(&session);
}

TEmbeddedDriver::TEmbeddedDriver(std::shared_ptr<const oracle::RoutineRegistry> routines)
    : routines_(std::move(routines))
{
}

std::unique_ptr<TBackendSession> TEmbeddedDriver::connect(const QStringList& params)
{
    const QString path = paramValue(params, QStringLiteral("SERVER NAME"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw serverError(oracle::Error(12154, "TNS:could not resolve the connect identifier specified"));
    const QString user = paramValue(params, QStringLiteral("USER NAME")).trimmed().toUpper();
    if (user.isEmpty())
        throw serverError(oracle::Error(1017, "invalid username/password; logon denied"));
    try {
        return std::make_unique<EmbeddedSession>(
            oracle::Session::open(path.toStdString(), {user.toStdString(), routines_}));
    } catch (const oracle::Error& e) {
        throw serverError(e);
    }
}

std::unique_ptr<TBackendSession> TEmbeddedDriver::attach(quintptr handle)
{
    if (handle == 0)
        throw EDatabaseError(QStringLiteral("Sessão do banco de dados inválida"));
    return std::make_unique<EmbeddedSession>(*reinterpret_cast<oracle::Session*>(handle));
}
