// station-demo: the station at work on a line of a demo plant, with the line's simulated devices
// (a serial scale and barcode reader, or a conveyor's controller) feeding it boxes, for people to
// watch (with a display) or to check (headless).
#include "DemoRun.h"
#include "Interruption.h"
#include "OffscreenScreen.h"
#include "StationDemoOptions.h"

#include <QApplication>
#include <QTemporaryDir>

#include <exception>
#include <vector>
#include <iostream>

int main(int argc, char** argv)
{
    // A widget application for the fonts of the printed error table and the lookup window it shows
    // off, with no window on the screen: the offscreen platform, given as an argument so that the
    // host does not inherit it.
    std::vector<char*> arguments(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.insert(arguments.begin() + 1, {platformOption, offscreen});
    int argumentCount = static_cast<int>(arguments.size());
    // Qt wants a private runtime folder for its windows' sockets and warns, in the demo and each
    // host, when the session has none (a console without a desktop login): the run gets its own.
    QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeFolder.isValid())
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toLocal8Bit());
    QApplication application(argumentCount, arguments.data());
    OffscreenScreen::quietNotes();
    StationDemoOptions options;
    QString error;
    if (!parseStationDemoOptions(application.arguments().mid(1), options, error)) {
        std::cerr << "station-demo: " << error.toStdString() << "\n\n" << stationDemoUsage().toStdString() << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << stationDemoUsage().toStdString() << std::endl;
        return 0;
    }
    catchInterruption();
    try {
        return runStationDemo(options);
    } catch (const std::exception& e) {
        std::cerr << "station-demo: " << e.what() << std::endl;
        return 1;
    }
}
