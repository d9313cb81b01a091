#include "RecordedProduction.h"

#include "Session.h"

QString recordedProduction(oracle::Session& session, std::int64_t afterAuditId)
{
    // The sum is the database's decimal one; the day's name is in the session's date language,
    // and YYDDD is the Julian date meat labels carry.
    oracle::Cursor rows = session.query(
        "SELECT COUNT(*), TO_CHAR(SUM(L.PESO), 'FM999990D000'), TO_CHAR(MAX(L.DATA_PRODUCAO), 'FMDay DD/MM/YYYY'), "
        "TO_CHAR(MAX(L.DATA_PRODUCAO), 'YYDDD') "
        "FROM ORBIS_PCP.LOTE_ENTRADA L JOIN ORBIS_PCP.PRODUCAO_AUTOMATICA A ON A.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA "
        "WHERE A.ID_PRODUCAO_AUTOMATICA > :after",
        {{"after", oracle::Value::integer(afterAuditId)}});
    rows.next();
    const std::int64_t entries = rows.value(0).asInteger();
    if (entries == 0)
        return QStringLiteral("no production entries");
    return QStringLiteral("%1 production entries, %2 kg net, production day %3 (label date %4)")
        .arg(entries)
        .arg(QString::fromStdString(rows.value(1).asText()), QString::fromStdString(rows.value(2).asText()),
             QString::fromStdString(rows.value(3).asText()));
}
