#pragma once
// The host application's command line:
//   station-host [options] DATABASE
// DATABASE is the plant database file, created with the demo plant when missing.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct HostOptions {
    // --help: print hostUsage and do nothing else.
    bool help = false;
    QString databasePath;
    // The module library; by default the one of the build tree (defaultModulePath).
    QString modulePath;
    // The workstation the module keys its settings by (given to it as the environment's
    // ClientName); empty: the module's own rule (host name).
    QString workstation;
    // The database user of the host's session.
    QString user = QStringLiteral("ORBIS");
    // The offscreen platform: no display needed.
    bool headless = false;
    // Ex_F_ProducaoAutomatizada without the modal flag; the host then runs until the window closes.
    bool modeless = false;
    // Closes every window this many seconds after the module is loaded; none when absent.
    std::optional<double> closeAfterSeconds;
    // Restarts a running station this many seconds apart instead of the station's 25 minutes.
    std::optional<double> restartEverySeconds;
    // A PNG of the screen, taken just before the host closes the windows itself: at the end of
    // closeAfterSeconds or on SIGTERM/SIGINT. A window the operator closes takes none.
    QString screenshotPath;
    // NAME=VALUE session parameters that replace the host's row of that name or are added.
    std::vector<std::pair<QString, QString>> sessionParameters;
    // The production line to choose, by its description, once the station window is shown;
    // empty: the line the window shows first.
    QString line;
    // Press the start button once the window is shown and the line chosen.
    bool start = false;
};

// The module of the build tree, relative to the host executable's folder.
QString defaultModulePath();

// arguments without the program name. False with a message naming the problem.
bool parseHostOptions(const QStringList& arguments, HostOptions& options, QString& error);

QString hostUsage();
