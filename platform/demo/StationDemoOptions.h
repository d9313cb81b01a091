#pragma once
// The demo's command line:
//   station-demo [--line L] [--boxes N] [--second-station N] [--headless] [--screenshot F] [--database F]
//                [--pace MS]
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

struct StationDemoOptions {
    bool help = false;
    // The description of the demo plant's line to run, one of demoLines().
    QString line;
    // The first boxes of the plan to send; all of them when unset.
    std::optional<std::size_t> boxes;
    // Boxes read at a second station of the serial line and at the first at the same moment,
    // once the plan is through (serial line only; unset: all of boxesForBothStations(); 0: none).
    std::optional<std::size_t> secondStationBoxes;
    // The host on the offscreen platform, ended by the demo once the boxes are through.
    bool headless = false;
    // A PNG of the screen the host takes as the demo ends it (headless runs).
    QString screenshotPath;
    // Made new for the run.
    QString databasePath = QStringLiteral("station.db");
    // Pause between boxes; unset: none headless, 1.5 s with a display, for people to follow.
    std::optional<int> paceMs;
};

// arguments without the program name; the line's plan bounds --boxes. False with a message naming
// the problem.
bool parseStationDemoOptions(const QStringList& arguments, StationDemoOptions& options, QString& error);

QString stationDemoUsage();
