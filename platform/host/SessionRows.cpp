#include "SessionRows.h"

#include "Session.h"

#include <algorithm>

namespace {

const std::string kPrefix = "*BDE*";

} // namespace

SessionParameters defaultSessionParameters(const QString& databasePath, const QString& user)
{
    return {
        {QStringLiteral("SERVER NAME"), databasePath},
        {QStringLiteral("USER NAME"), user},
        {QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS")},
        {QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE")},
        {QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT")},
        {QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER")},
        {QStringLiteral("ENABLE BCD"), QStringLiteral("FALSE")},
        {QStringLiteral("ENABLE INTEGERS"), QStringLiteral("FALSE")},
        {QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0")},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
        {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
    };
}

void overrideSessionParameters(SessionParameters& parameters, const SessionParameters& overrides)
{
    for (const auto& [name, value] : overrides) {
        auto same = [&name](const auto& parameter) { return parameter.first.compare(name, Qt::CaseInsensitive) == 0; };
        if (auto found = std::find_if(parameters.begin(), parameters.end(), same); found != parameters.end())
            found->second = value;
        else
            parameters.emplace_back(name, value);
    }
}

void writeSessionRows(oracle::Session& session, const SessionParameters& parameters)
{
    session.transaction([&] {
        session.execute("delete orbis.orbis_session where name like '*BDE*%'");
        std::int64_t position = 0;
        for (const auto& [name, value] : parameters)
            session.execute("insert into orbis.orbis_session (name, c_value, n_value) values (:name, :value, :position)",
                            {{"name", oracle::Value::text(kPrefix + name.toStdString())},
                             {"value", oracle::Value::text(value.toStdString())},
                             {"position", oracle::Value::integer(++position)}});
    });
}
