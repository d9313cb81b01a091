// station-host: the host application that stands in for the plant's ERP. It opens the plant
// database, hands its session to the module and opens the automated production station.
#include "HostOptions.h"
#include "HostRun.h"
#include "OffscreenScreen.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    HostOptions options;
    QString error;
    if (!parseHostOptions(arguments, options, error)) {
        err << "station-host: " << error << "\n\n" << hostUsage() << Qt::endl;
        return 2;
    }
    if (options.help) {
        out << hostUsage() << Qt::endl;
        return 0;
    }
    // Before the application exists: it picks its platform when created.
    std::optional<OffscreenScreen> screen;
    if (options.headless) {
        try {
            screen.emplace();
        } catch (const std::exception& e) {
            err << "station-host: " << e.what() << Qt::endl;
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", screen->platform());
    }
    if (!options.workstation.isEmpty())
        qputenv("ClientName", options.workstation.toLocal8Bit());
    QApplication application(argc, argv);
    if (screen)
        OffscreenScreen::quietNotes();
    return runHost(options, out, err);
}
