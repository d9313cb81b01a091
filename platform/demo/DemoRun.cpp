#include "DemoRun.h"

#include "AuditWatcher.h"
#include "CupsPrivado.h"
#include "BoxPlan.h"
#include "DemoDatabase.h"
#include "AccountingShowcase.h"
#include "ErrorTablePdf.h"
#include "LookupShowcase.h"
#include "HostProcess.h"
#include "HostWait.h"
#include "Interruption.h"
#include "LineDevices.h"
#include "RecordedProduction.h"
#include "SeparationLots.h"
#include "ShiftCounters.h"
#include "RunSummary.h"
#include "SecondStation.h"
#include "Session.h"
#include "VirtualLabelPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcessEnvironment>

#include <algorithm>
#include <iostream>

namespace {

// The serial line's weighing time in the demo: the station reads the scale this long after each code.
constexpr int kWeighingMs = 800;
constexpr int kRowWaitMs = 15000;
constexpr int kEndWaitMs = 30000;
constexpr int kDisplayPaceMs = 1500;
constexpr int kSliceMs = 50;
// The moment a label job holds the line after its label (the weighing-confirmed panel), and a margin.
constexpr int kConfirmationMs = 1000;

const QString kErrorLabelQueue = QStringLiteral("Etiquetas");

void say(const QString& line)
{
    std::cout << "station-demo: " << line.toStdString() << std::endl;
}

bool wait(HostProcess& host, int ms)
{
    return waitOnHosts({&host}, ms);
}

std::optional<AuditRow> waitForRow(HostProcess& host, AuditWatcher& watcher, const QString& code, std::int64_t afterId)
{
    std::optional<AuditRow> row;
    waitUntil([&host](int ms) { return wait(host, ms); }, kRowWaitMs,
              [&] { return (row = watcher.rowFor(code, afterId)).has_value(); });
    return row;
}

QStringList hostArguments(const StationDemoOptions& options)
{
    QStringList arguments{QStringLiteral("--workstation"), kDemoWorkstation, QStringLiteral("--line"), options.line,
                          QStringLiteral("--start")};
    if (options.headless)
        arguments << QStringLiteral("--headless");
    if (!options.screenshotPath.isEmpty())
        arguments << QStringLiteral("--screenshot") << options.screenshotPath;
    return arguments << options.databasePath;
}

void printSummary(const RunSummary& summary)
{
    say(QStringLiteral("summary"));
    for (const QString& line : summary.lines())
        std::cout << "  " << line.toStdString() << std::endl;
    if (const QString warning = summary.warning(); !warning.isEmpty())
        say(QStringLiteral("warning: ") + warning);
}

// The next job at the workstation's label printer, once it has arrived; nullopt when none came.
std::optional<devices::PrintedJob> nextJob(const devices::VirtualLabelPrinter& printer, std::size_t& jobs)
{
    if (!printer.waitForJobs(jobs + 1, std::chrono::milliseconds(kRowWaitMs)))
        return std::nullopt;
    return printer.jobs().at(jobs++);
}

// An accepted box's label: says which box and what arrived. The station shows the
// weighing-confirmed panel for a moment after each good label before it reads the next box, so
// the next box waits that long too.
bool reportLabel(HostProcess& host, const devices::VirtualLabelPrinter& printer, std::size_t& jobs)
{
    const std::optional<devices::PrintedJob> job = nextJob(printer, jobs);
    if (!job) {
        say(QStringLiteral("  no label came out for this box"));
        return false;
    }
    QFile file(QString::fromStdString(job->file.string()));
    QString box;
    if (file.open(QIODevice::ReadOnly)) {
        static const QRegularExpression kBoxLine(QStringLiteral("\\^FDCaixa (\\S+)\\^FS"));
        box = kBoxLine.match(QString::fromUtf8(file.readAll())).captured(1);
    }
    say(QStringLiteral("  label of box %1: %2, %3 bytes")
            .arg(box.isEmpty() ? QStringLiteral("?") : box, QString::fromStdString(job->file.filename().string()))
            .arg(job->bytes));
    wait(host, kConfirmationMs);
    return true;
}

// A rejected box's error label, which comes through the print queue. Its job holds the line for
// the same moment after the label as a good label's.
bool reportErrorLabel(HostProcess& host, const devices::VirtualLabelPrinter& printer, std::size_t& jobs,
                      std::int64_t auditId)
{
    const std::optional<devices::PrintedJob> job = nextJob(printer, jobs);
    if (!job) {
        say(QStringLiteral("  no error label came out for this box"));
        return false;
    }
    say(QStringLiteral("  error label of audit row %1 through the print queue: %2, %3 bytes")
            .arg(auditId)
            .arg(QString::fromStdString(job->file.filename().string()))
            .arg(job->bytes));
    wait(host, kConfirmationMs);
    return true;
}

// The serial line's second station, started on the same database once the plan is through, and
// boxes read at both stations at the same moment: true when each was recorded exactly once and
// both stations ended cleanly. Its labels come out at the same printer.
bool readAtTwoStations(const DemoLine& line, const StationDemoOptions& options, oracle::Session& session,
                       const QProcessEnvironment& environment, LineDevices& devices, HostProcess& host,
                       AuditWatcher& watcher, const devices::VirtualLabelPrinter& printer, std::size_t& jobs,
                       bool printsErrorLabels)
{
    SecondStation second(line, session);
    QString problem;
    if (!second.start(options.databasePath, environment, problem)) {
        say(problem);
        second.stop();
        return false;
    }
    say(QStringLiteral("second station: workstation %1 on the line \"%2\" and the same database, %3")
            .arg(kSecondWorkstation, line.description, second.where()));
    const DemoWait both = [&](int ms) { return waitOnHosts({&host, &second.host()}, ms); };
    std::vector<Box> boxes = boxesForBothStations();
    boxes.resize(std::min(boxes.size(), options.secondStationBoxes.value_or(boxes.size())));
    bool once = true;
    for (const Box& box : boxes) {
        const BothStationsReading reading = readAtBothStations(devices, second, box, watcher, session, both);
        say(reading.describe());
        once = once && reading.recordedOnce();
        for (const AuditRow& row : reading.rows)
            if (row.message == kAcceptedMessage || printsErrorLabels)
                if (const std::optional<devices::PrintedJob> job = nextJob(printer, jobs))
                    say(QStringLiteral("  printed: %1, %2 bytes")
                            .arg(QString::fromStdString(job->file.filename().string()))
                            .arg(job->bytes));
        both(kConfirmationMs);
    }
    const std::optional<int> exit = second.stop();
    if (exit != 0)
        say(QStringLiteral("the second station did not end cleanly"));
    return once && exit == 0;
}

} // namespace

int runStationDemo(const StationDemoOptions& options)
{
    const DemoLine* line = findDemoLine(options.line);
    if (!line) {
        say(QStringLiteral("the demo has no line \"%1\"").arg(options.line));
        return 1;
    }
    std::vector<Box> plan = line->plan;
    plan.resize(std::min(plan.size(), options.boxes.value_or(plan.size())));
    const int pace = options.paceMs.value_or(options.headless ? 0 : kDisplayPaceMs);

    say(QStringLiteral("new demo database %1").arg(QFileInfo(options.databasePath).absoluteFilePath()));
    const auto session = createDemoDatabase(options.databasePath, kWeighingMs);
    // Lines that print no error labels leave a rejected box with its row only.
    const bool printsErrorLabels =
        session->queryValue("SELECT IMPRIME_ETIQUETA_ERRO FROM ORBIS_PCP.LINHA_PRODUCAO WHERE DESCRICAO = :line",
                            {{"line", oracle::Value::text(line->description.toStdString())}})
            .asInteger() == 1;

    // The workstation's label printer: a network label printer on this machine.
    const QString labelFolder = QFileInfo(demoLabelFolder(options.databasePath)).absoluteFilePath();
    devices::VirtualLabelPrinter printer(labelFolder.toStdString());
    printer.start();
    const QString printerPort = QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port());
    session->execute("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = :porta",
                     {{"porta", oracle::Value::text(printerPort.toStdString())}});
    say(QStringLiteral("label printer simulated at %1").arg(printerPort));
    // Error labels go through the print queue: a CUPS server of the demo's own, whose default
    // queue passes jobs to the same printer. The host inherits its address from this process.
    CupsPrivado cups;
    cups.adicionarFila(kErrorLabelQueue, printer.port(), QStringLiteral("Etiquetas da linha"));
    cups.definirPadrao(kErrorLabelQueue);
    say(QStringLiteral("print queue %1 of a private CUPS server (%2) to the label printer").arg(kErrorLabelQueue, cups.socket()));
    std::size_t jobs = 0;
    std::size_t labels = 0;
    std::size_t errorLabels = 0;

    const std::unique_ptr<LineDevices> devices = makeLineDevices(*line, *session);
    say(QStringLiteral("line \"%1\": %2").arg(line->description, devices->start()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    devices->addToEnvironment(environment);
    HostProcess host;
    QString error;
    if (!host.start(HostProcess::defaultProgram(), hostArguments(options), environment, error)) {
        say(QStringLiteral("cannot start the host: ") + error);
        return 1;
    }
    if (!waitForStationStart(host)) {
        say(host.running() && !interrupted()
                ? QStringLiteral("the station did not start within %1 s").arg(kStationStartWaitMs / 1000)
                : QStringLiteral("the station did not start"));
        host.terminate(kEndWaitMs);
        return 1;
    }

    const DemoWait waitOnHost = [&host](int ms) { return wait(host, ms); };
    if (QString problem; !devices->linkUp(waitOnHost, problem)) {
        say(problem);
        host.terminate(kEndWaitMs);
        return 1;
    }

    AuditWatcher watcher(*session);
    const std::int64_t firstRowBefore = watcher.lastId();
    RunSummary summary;
    // The row of the box sent with the last one comes after that box's row.
    std::optional<std::int64_t> sentWithLast;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].linkDropped) {
            const std::int64_t beforeDrop = watcher.lastId();
            say(devices->dropLink(waitOnHost));
            if (const std::optional<AuditRow> outage = watcher.rowFor({}, beforeDrop))
                say(QStringLiteral("  the station recorded the outage: ") + outage->message);
        }
        const std::int64_t lastId = sentWithLast.value_or(watcher.lastId());
        const bool alreadySent = sentWithLast.has_value();
        sentWithLast.reset();
        const bool withNext = plan[i].sentWithNext && i + 1 < plan.size();
        std::optional<AuditRow> row;
        if (QString problem; alreadySent || (withNext ? devices->sendWithNext(plan[i], plan[i + 1], waitOnHost, problem)
                                                      : devices->send(plan[i], waitOnHost, problem)))
            row = waitForRow(host, watcher, devices->rowCode(plan[i]), lastId);
        else if (interrupted() || !host.running())
            break;
        else
            say(problem);
        say(summary.add(plan[i], row, plan.size()));
        if (withNext)
            say(QStringLiteral("  sent in one write with the next box"));
        if (withNext && row)
            sentWithLast = row->id;
        if (row && row->reading.endsWith(QStringLiteral("…")))
            say(QStringLiteral("  its row keeps its first %1 characters, ending in \"…\"").arg(row->reading.size() - 1));
        if (row && row->message == kAcceptedMessage)
            labels += reportLabel(host, printer, jobs) ? 1 : 0;
        else if (row && printsErrorLabels)
            errorLabels += reportErrorLabel(host, printer, jobs, row->id) ? 1 : 0;
        if (row)
            if (const QString heard = devices->reply(waitOnHost); !heard.isEmpty())
                say(QStringLiteral("  ") + heard);
        if (i + 1 < plan.size() && !wait(host, pace))
            break;
    }

    bool twoStationsOk = true;
    if (line->kind == LineKind::Serial && options.secondStationBoxes.value_or(1) > 0 && host.running() && !interrupted())
        twoStationsOk = readAtTwoStations(*line, options, *session, environment, *devices, host, watcher, printer, jobs,
                                          printsErrorLabels);

    // Headless, only the demo ends the host; with a display the operator may close the window early.
    const bool endedEarly = options.headless && !host.running();
    if (interrupted())
        say(QStringLiteral("interrupted: ending the station"));
    else if (!host.running())
        say(QStringLiteral("the host ended during the run"));
    else if (!options.headless)
        say(QStringLiteral("all boxes sent; close the station window to end"));
    while (!options.headless && host.running() && !interrupted())
        host.pump(kSliceMs * 2);
    const std::optional<int> hostExit = host.terminate(kEndWaitMs);

    printSummary(summary);
    say(QStringLiteral("recorded: ") + recordedProduction(*session, firstRowBefore));
    say(QStringLiteral("shift counters (under the window's grid): ") + shiftCounters(*session, line->description));
    for (const QString& lot : separationLots(*session))
        say(QStringLiteral("separation ") + lot);
    say(QStringLiteral("labels printed: %1, error labels: %2, kept in %3").arg(labels).arg(errorLabels).arg(labelFolder));
    const QString errorTable = QFileInfo(demoErrorTableFile(options.databasePath)).absoluteFilePath();
    say(QStringLiteral("table of error codes (the window's \"Tabela de Erros\"): %1, %2 pages")
            .arg(errorTable)
            .arg(saveErrorTable(*session, errorTable)));
    const QString lookupScreenshot = QFileInfo(demoLookupScreenshot(options.databasePath)).absoluteFilePath();
    const LookupShowcase lookup = showLookup(*session, lookupScreenshot);
    say(QStringLiteral("products' lookup (the module's multi-select search window), \"exporta\" found: ") +
        lookup.found.join(QStringLiteral(", ")));
    say(QStringLiteral("  both marked and confirmed, the lookup returned: %1; window saved as %2")
            .arg(lookup.returned.join(QStringLiteral(", ")), lookupScreenshot));
    say(QStringLiteral("  the value x' OR '1'='1 is searched for as text: %1 products match").arg(lookup.injectionMatches));
    const QString accountingScreenshot = QFileInfo(demoAccountingScreenshot(options.databasePath)).absoluteFilePath();
    const QString accountingReport = QFileInfo(demoAccountingReport(options.databasePath)).absoluteFilePath();
    const AccountingShowcase accounting = showAccountingFailure(*session, accountingScreenshot, accountingReport);
    say(QStringLiteral("failed accounting posting (CTB_ONLINE): the inconsistency window showed %1 rows (\"%2\"), "
                       "saved as %3; its report printed to %4; inconsistencies left once it closed: %5")
            .arg(accounting.rows)
            .arg(accounting.footer, accountingScreenshot, accountingReport)
            .arg(accounting.left));
    if (!hostExit) {
        say(QStringLiteral("the host did not end cleanly (crashed or killed)"));
        return 1;
    }
    if (*hostExit != 0) {
        say(QStringLiteral("the host ended with exit code %1").arg(*hostExit));
        return 1;
    }
    // A box without its row, or with another outcome than planned, fails the run.
    return interrupted() || endedEarly || !summary.warning().isEmpty() || !twoStationsOk ? 1 : 0;
}
