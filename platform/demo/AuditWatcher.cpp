/*
 * Finds the audit row a box produced: lastId() gives a mark, and rowFor() takes it as afterId so
 * that rows already there, even for the same code, do not match.
 */
#include "AuditWatcher.h"

#include "Session.h"

QString AuditRow::outcome() const
{
    // "ERROR_0005: text" is cut at its first colon to "ERROR_0005"; an error without a colon comes
    // back whole.
    return message.startsWith(QStringLiteral("ERROR_")) ? message.section(u':', 0, 0) : message;
}

std::int64_t AuditWatcher::lastId()
{
    const oracle::Value id = session_.queryValue("SELECT MAX(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA");
    // MAX over an empty table still returns a row, holding null; 0 then lets rowFor() start from
    // the first positive id.
    return id.isNull() ? 0 : id.asInteger();
}

std::optional<AuditRow> AuditWatcher::rowFor(const QString& code, std::int64_t afterId)
{
    // The row keeps the reading as the station took it: the code, then the weight it read.
    oracle::Cursor rows = session_.query(
        "SELECT ID_PRODUCAO_AUTOMATICA, MENSAGEM_ERRO, ID_LOTE_ENTRADA, STRING_PLC FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
        "WHERE ID_PRODUCAO_AUTOMATICA > :after AND (:length = 0 OR SUBSTR(STRING_PLC, 1, :length) = :code) "
        "ORDER BY ID_PRODUCAO_AUTOMATICA",
        {{"after", oracle::Value::integer(afterId)},
         {"length", oracle::Value::integer(code.size())},
         {"code", oracle::Value::text(code.toStdString())}});
    if (!rows.next())
        return std::nullopt;
    AuditRow row;
    row.id = rows.value(0).asInteger();
    row.message = QString::fromStdString(rows.value(1).asText());
    // A null entry id leaves entryId empty, as for a box without a production entry.
    if (!rows.value(2).isNull())
        row.entryId = rows.value(2).asInteger();
    row.reading = QString::fromStdString(rows.value(3).asText());
    rows.close();
    return row;
}
