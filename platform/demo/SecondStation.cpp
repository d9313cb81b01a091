#include "SecondStation.h"

#include "DemoDatabase.h"
#include "HostWait.h"
#include "Session.h"

namespace {

constexpr int kRowWaitMs = 15000;
constexpr int kEndWaitMs = 30000;

} // namespace

SecondStation::SecondStation(const DemoLine& line, oracle::Session& session)
    : line_(line), devices_(makeLineDevices(line, session))
{
}

bool SecondStation::start(const QString& databasePath, const QProcessEnvironment& environment, QString& problem)
{
    where_ = devices_->start();
    QProcessEnvironment own = environment;
    devices_->addToEnvironment(own);
    const QStringList arguments{QStringLiteral("--workstation"), kSecondWorkstation, QStringLiteral("--line"),
                                line_.description, QStringLiteral("--start"), QStringLiteral("--headless"),
                                databasePath};
    if (!host_.start(HostProcess::defaultProgram(), arguments, own, problem))
        return false;
    if (!waitForStationStart(host_)) {
        problem = QStringLiteral("the second station did not start");
        return false;
    }
    return true;
}

std::optional<int> SecondStation::stop()
{
    return host_.terminate(kEndWaitMs);
}

bool BothStationsReading::recordedOnce() const
{
    return rows.size() == 2 && recordedBy.size() == 1;
}

QString BothStationsReading::describe() const
{
    if (!problem.isEmpty())
        return describeBox(box) + QStringLiteral(": ") + problem;
    QString text = describeBox(box) + QStringLiteral(", read at both stations at the same moment: ");
    if (rows.size() < 2)
        text += QStringLiteral("%1 of its 2 rows appeared; ").arg(rows.size());
    if (recordedBy.isEmpty())
        return text + QStringLiteral("not recorded");
    if (recordedBy.size() > 1)
        return text + QStringLiteral("recorded %1 times, by %2").arg(recordedBy.size()).arg(recordedBy.join(QStringLiteral(", ")));
    text += QStringLiteral("recorded once, by ") + recordedBy.front();
    for (const AuditRow& row : rows)
        if (row.message != kAcceptedMessage)
            text += QStringLiteral("; refused by the other: ") + row.message;
    return text;
}

BothStationsReading readAtBothStations(LineDevices& first, SecondStation& second, const Box& box,
                                       AuditWatcher& watcher, oracle::Session& session, const DemoWait& wait)
{
    BothStationsReading reading{box, {}, {}, {}};
    const QString code = first.rowCode(box);
    std::int64_t after = watcher.lastId();
    if (!first.sendTogether(second.devices(), box, wait, reading.problem))
        return reading;
    waitUntil(wait, kRowWaitMs, [&] {
        if (std::optional<AuditRow> row = watcher.rowFor(code, after)) {
            after = row->id;
            reading.rows.push_back(*row);
        }
        return reading.rows.size() >= 2;
    });
    // Every entry the pre-label got, whichever station wrote it.
    oracle::Cursor entries = session.query(
        "SELECT L.NOME_TERMINAL FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A "
        "JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA "
        "WHERE A.ID_PRE_ETIQUETA = :id AND A.MENSAGEM_ERRO = :accepted ORDER BY A.ID_PRODUCAO_AUTOMATICA",
        {{"id", oracle::Value::integer(box.preLabelId)}, {"accepted", oracle::Value::text(kAcceptedMessage.toStdString())}});
    while (entries.next())
        reading.recordedBy << QString::fromStdString(entries.value(0).asText());
    return reading;
}
