#include "HostRun.h"

#include "EmbeddedBackend.h"
#include "ModuleLibrary.h"
#include "OrbisDatabase.h"
#include "RotinasAuxiliares.h"
#include "SessionRows.h"
#include "StationRestartTimer.h"
#include "StationStarter.h"
#include "TerminationSignals.h"
#include "WindowCloser.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <exception>
#include <memory>
#include <optional>

namespace {

// Runs one call into the module; a failure is reported and ends the run.
template <typename Call>
bool call(const char* name, QTextStream& err, Call&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        err << "station-host: " << name << " failed: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
}

bool anyWindowVisible()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

} // namespace

int runHost(const HostOptions& options, QTextStream& out, QTextStream& err)
{
    // The name the module will key the station's settings by (main gave it as ClientName).
    const QString workstation = RetornaNomeEstacao();
    if (!options.workstation.isEmpty() && workstation != options.workstation.toUpper()) {
        err << "station-host: workstation name \"" << options.workstation << "\" cannot be used (too short, "
            << "\"Console\" or unusual characters); the station would use \"" << workstation << '"' << Qt::endl;
        return 1;
    }
    const QString databasePath = QFileInfo(options.databasePath).absoluteFilePath();
    const bool created = !QFileInfo::exists(databasePath);
    std::unique_ptr<oracle::Session> session;
    try {
        orbis::DemoOptions demo;
        demo.workstation = workstation.toStdString();
        demo.databaseUser = options.user.toUpper().toStdString();
        session = orbis::openOrbisDatabase(databasePath.toStdString(), demo.databaseUser, true, demo);
        SessionParameters parameters = defaultSessionParameters(databasePath, options.user);
        overrideSessionParameters(parameters, options.sessionParameters);
        writeSessionRows(*session, parameters);
        out << "station-host: database " << databasePath << (created ? " created with the demo plant" : " opened")
            << ", " << parameters.size() << " session parameters written, workstation " << workstation << Qt::endl;
    } catch (const std::exception& e) {
        err << "station-host: database " << databasePath << ": " << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }

    const QString modulePath = options.modulePath.isEmpty() ? defaultModulePath() : options.modulePath;
    ModuleLibrary module;
    QString error;
    if (!module.load(modulePath, error)) {
        err << "station-host: " << error << Qt::endl;
        return 1;
    }
    out << "station-host: module " << QFileInfo(modulePath).canonicalFilePath() << " loaded" << Qt::endl;

    auto report = [&out](const QString& line) { out << "station-host: " << line << Qt::endl; };
    auto closer = std::make_unique<WindowCloser>(options.screenshotPath, report);
    if (options.closeAfterSeconds)
        closer->closeAfter(int(*options.closeAfterSeconds * 1000));
    // A termination signal ends the run as the close timer does: the station stops and the module
    // exits. One that comes once the station is closed only lets the ending go on.
    TerminationSignals termination([&](int number) {
        report(QStringLiteral("%1 received, closing the station").arg(number == SIGINT ? "SIGINT" : "SIGTERM"));
        if (closer)
            closer->closeNow();
    });
    // Without the modal flag the host waits for the last window; with it, Ex_F_ProducaoAutomatizada waits.
    QApplication::setQuitOnLastWindowClosed(options.modeless);

    bool ok = false;
    bool starterFailed = false;
    {
        StationStarter starter(options.line, options.start, report, [&](const QString& problem) {
            err << "station-host: " << problem << Qt::endl;
            starterFailed = true;
            closer->closeNow();
        });
        std::optional<StationRestartTimer> restart;
        if (options.restartEverySeconds)
            restart.emplace(std::max(1, int(*options.restartEverySeconds * 1000)), report);
        ok = call("DBSync", err, [&] { module.DBSync(0, embeddedHandle(*session), 0); });
        if (ok) {
            out << "station-host: DBSync done" << Qt::endl;
            ok = call("Ex_F_ProducaoAutomatizada", err,
                      [&] { module.Ex_F_ProducaoAutomatizada(0, options.modeless ? 0 : 1); });
        }
        if (ok && options.modeless && anyWindowVisible())
            QApplication::exec();
    }
    if (ok)
        out << "station-host: station closed" << Qt::endl;
    closer.reset();
    const int result = module.LibExit();
    out << "station-host: LibExit returned " << result << Qt::endl;
    return ok && !starterFailed ? 0 : 1;
}
