// Cost of refreshing the station's grid (MainTable) as the day's audit rows grow: the time of a
// refresh that reopens the day and shows the first screen of rows, with 1,000, 10,000 and 50,000
// rows recorded for the line today (and as many the day before, which the refresh must skip), and
// the time of the current shift's counters: their first read, which counts the whole shift, and
// the refresh after each new box, which reads only the last minute's rows.
// Prints figures; asserts nothing.
#include "ContadoresTurno.h"
#include "DateTime.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "TDatabase.h"
#include "TModeloMainTable.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Audit rows of one line on the given day: two in three for boxes of known pre-labels, the
// others for codes the plant never printed, as a day of a real line mixes them.
void recordAuditRows(oracle::Session& session, int first, int count, const char* day)
{
    std::vector<double> preLabels;
    auto cursor = session.query("SELECT ID_PRE_ETIQUETA FROM ORBIS_PCP.PRE_ETIQUETA");
    while (cursor.next())
        preLabels.push_back(cursor.value(0).asDouble());
    cursor.close();
    session.transaction([&] {
        for (int i = 0; i < count; ++i) {
            session.execute(
                "INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, "
                "ID_PRE_ETIQUETA, DATA_CRIACAO, MENSAGEM_ERRO) VALUES (:id, 1, :pre, "
                "TRUNC(SYSDATE) - :dia + :fracao, :mensagem)",
                {{"id", oracle::Value::real(first + i)},
                 {"pre", i % 3 ? oracle::Value::real(preLabels[static_cast<size_t>(i) % preLabels.size()])
                               : oracle::Value::real(999999)},
                 {"dia", oracle::Value::real(std::string(day) == "today" ? 0 : 1)},
                 {"fracao", oracle::Value::real((i % 80000) / 100000.0)},
                 {"mensagem", oracle::Value::text(i % 3 ? "ERROR_0004: Código não gerado no encaixotamento"
                                                        : "Gerado Lote Entrada")}});
        }
    });
}

double refreshMilliseconds(TModeloMainTable& model, int repetitions)
{
    const auto start = Clock::now();
    for (int r = 0; r < repetitions; ++r)
        model.Abrir(QDate::currentDate(), 1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repetitions;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct CountersCost {
    double firstMs = 0;
    double perBoxMs = 0;
    QString text;
};

// A new window's counters over the shift, then one more audit row at the server's clock and a
// refresh, as after each box, `boxes` times.
CountersCost countersCost(oracle::Session& session, int& nextId, int boxes)
{
    ContadoresTurno::TContagemTurno counters;
    CountersCost cost;
    auto start = Clock::now();
    counters.Ler(1, 1);
    cost.firstMs = millisecondsSince(start);
    for (int box = 0; box < boxes; ++box) {
        session.execute("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, "
                        "DATA_CRIACAO, MENSAGEM_ERRO) VALUES (:id, 1, SYSDATE, 'Gerado Lote Entrada')",
                        {{"id", oracle::Value::real(nextId++)}});
        start = Clock::now();
        cost.text = counters.Ler(1, 1).Texto();
        cost.perBoxMs += millisecondsSince(start);
    }
    cost.perBoxMs /= boxes;
    return cost;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    auto session = oracle::Session::open(folder.filePath("bench.db").toStdString(), {"ORBIS", orbis::orbisRoutines()});
    orbis::createOrbisSchema(*session);
    orbis::loadDemoPlant(*session, {});
    // The server's clock at 05:59 today: Turno C (22:00-06:00) holds the day's rows created since
    // midnight, every one up to 10,000 rows and 24,931 of 50,000.
    session->state().setClockOffsetSeconds(
        std::round((encodeDateTime(QDate::currentDate(), QTime(5, 59)) - currentDateTime()) * 86400.0));
    TDatabase database(QStringLiteral("Data_Base"), std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    database.AttachHandle(embeddedHandle(*session));
    TModeloMainTable model;

    int recorded = 0;
    int nextId = 10'000'000;
    for (int target : {1000, 10000, 50000}) {
        recordAuditRows(*session, nextId, target - recorded, "today");
        nextId += target - recorded;
        recordAuditRows(*session, nextId, target - recorded, "yesterday");
        nextId += target - recorded;
        recorded = target;
        const double ms = refreshMilliseconds(model, 5);
        std::printf("grid refresh with %6d rows of the day: %8.2f ms (first screen: %d rows loaded)\n", target, ms,
                    model.rowCount());
        const CountersCost counters = countersCost(*session, nextId, 20);
        std::printf("shift counters with %6d rows of the day: first read %8.2f ms, refresh after a box %6.3f ms (%s)\n",
                    target, counters.firstMs, counters.perBoxMs, qPrintable(counters.text));
    }
    database.DetachHandle();
    return 0;
}
