#include "StationDemoOptions.h"

#include "BoxPlan.h"

#include <QCommandLineParser>

namespace {

const QString kLine = QStringLiteral("line");
const QString kBoxes = QStringLiteral("boxes");
const QString kSecondStation = QStringLiteral("second-station");
const QString kHeadless = QStringLiteral("headless");
const QString kScreenshot = QStringLiteral("screenshot");
const QString kDatabase = QStringLiteral("database");
const QString kPace = QStringLiteral("pace");

void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Runs the station on a new demo database with the simulated devices of one of its lines (a serial "
        "scale and barcode reader, or a conveyor's controller), passes a plan of boxes through it and sums "
        "up what the station made of each."));
    parser.addHelpOption();
    QStringList lines;
    for (const DemoLine& line : demoLines())
        lines << QStringLiteral("\"%1\"").arg(line.description);
    parser.addOptions({
        {kLine, QStringLiteral("The line to run: %1 (default: the first).").arg(lines.join(QStringLiteral(", "))),
         QStringLiteral("description")},
        {kBoxes, QStringLiteral("Send only the first n boxes of the plan."), QStringLiteral("n")},
        {kSecondStation,
         QStringLiteral("Serial line: once the plan is through, start a second station on the same line and database "
                        "and read n boxes at both at the same moment (default: all %1; 0: none).")
             .arg(boxesForBothStations().size()),
         QStringLiteral("n")},
        {kHeadless, QStringLiteral("Run the station offscreen and end it once the boxes are through.")},
        {kScreenshot, QStringLiteral("PNG of the screen, taken as the demo ends the station (headless)."),
         QStringLiteral("file")},
        {kDatabase, QStringLiteral("Database file, made new for the run (default: station.db)."),
         QStringLiteral("file")},
        {kPace, QStringLiteral("Milliseconds between boxes (default: 0 headless, 1500 with a display)."),
         QStringLiteral("ms")},
    });
}

} // namespace

bool parseStationDemoOptions(const QStringList& arguments, StationDemoOptions& options, QString& error)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("station-demo")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    options.help = parser.isSet(QStringLiteral("help"));
    if (options.help)
        return true;
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front());
        return false;
    }
    options.line = parser.isSet(kLine) ? parser.value(kLine) : demoLines().front().description;
    const DemoLine* line = findDemoLine(options.line);
    if (!line) {
        error = QStringLiteral("--line: the demo has no line \"%1\"").arg(options.line);
        return false;
    }
    const std::size_t planSize = line->plan.size();
    if (parser.isSet(kBoxes)) {
        bool ok = false;
        const qulonglong boxes = parser.value(kBoxes).toULongLong(&ok);
        if (!ok || boxes < 1 || boxes > planSize) {
            error = QStringLiteral("--boxes expects 1 to %1, got \"%2\"").arg(planSize).arg(parser.value(kBoxes));
            return false;
        }
        options.boxes = static_cast<std::size_t>(boxes);
    }
    if (parser.isSet(kSecondStation)) {
        bool ok = false;
        const uint boxes = parser.value(kSecondStation).toUInt(&ok);
        if (!ok || boxes > boxesForBothStations().size()) {
            error = QStringLiteral("--second-station expects 0 to %1, got \"%2\"")
                        .arg(boxesForBothStations().size())
                        .arg(parser.value(kSecondStation));
            return false;
        }
        options.secondStationBoxes = boxes;
    }
    options.headless = parser.isSet(kHeadless);
    options.screenshotPath = parser.value(kScreenshot);
    if (parser.isSet(kDatabase))
        options.databasePath = parser.value(kDatabase);
    if (options.databasePath.trimmed().isEmpty()) {
        error = QStringLiteral("--database needs a file name");
        return false;
    }
    if (parser.isSet(kPace)) {
        bool ok = false;
        const int pace = parser.value(kPace).toInt(&ok);
        if (!ok || pace < 0) {
            error = QStringLiteral("--pace expects milliseconds from 0, got \"%1\"").arg(parser.value(kPace));
            return false;
        }
        options.paceMs = pace;
    }
    return true;
}

QString stationDemoUsage()
{
    QCommandLineParser parser;
    addOptions(parser);
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("station-demo"));
}
