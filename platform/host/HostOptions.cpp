#include "HostOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

const QString kModule = QStringLiteral("module");
const QString kWorkstation = QStringLiteral("workstation");
const QString kUser = QStringLiteral("user");
const QString kHeadless = QStringLiteral("headless");
const QString kModeless = QStringLiteral("modeless");
const QString kCloseAfter = QStringLiteral("close-after");
const QString kRestartEvery = QStringLiteral("restart-every");
const QString kScreenshot = QStringLiteral("screenshot");
const QString kSession = QStringLiteral("session");
const QString kLine = QStringLiteral("line");
const QString kStart = QStringLiteral("start");

void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addOptions({
        {kModule, QStringLiteral("Module library to load (default: %1, from this program's folder).").arg(PA_DEFAULT_MODULE),
         QStringLiteral("path")},
        {kWorkstation, QStringLiteral("Workstation name the station uses (default: the host name)."),
         QStringLiteral("name")},
        {kUser, QStringLiteral("Database user of the session (default: ORBIS)."), QStringLiteral("name")},
        {kHeadless, QStringLiteral("Run without a display, on an offscreen screen of 1366 x 768.")},
        {kModeless, QStringLiteral("Open the station window non-modally.")},
        {kCloseAfter, QStringLiteral("Close every window this many seconds after the module is loaded."),
         QStringLiteral("seconds")},
        {kRestartEvery, QStringLiteral("Restart the running station this many seconds apart instead of every "
                                       "25 minutes (its window's restart timer); each turn is reported."),
         QStringLiteral("seconds")},
        {kScreenshot, QStringLiteral("Save a PNG of the screen before the host closes the windows itself "
                                     "(--close-after, SIGTERM or SIGINT)."),
         QStringLiteral("file")},
        {kSession, QStringLiteral("Session parameter for the module, replacing the host's one of that name "
                                  "(repeatable)."),
         QStringLiteral("NAME=VALUE")},
        {kLine, QStringLiteral("Choose this production line (its description) once the station window is shown."),
         QStringLiteral("description")},
        {kStart, QStringLiteral("Press the station's start button once the window is shown (and the line chosen); "
                                "prints \"station started\" when the station runs.")},
    });
    parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("Plant database file; created with the demo plant when missing."));
}

// The seconds given to option `name`, when it is given; false with the message when they are no
// number, or are negative (or zero, when zero is not allowed).
bool parseSeconds(const QCommandLineParser& parser, const QString& name, bool zeroAllowed,
                  std::optional<double>& seconds, QString& error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    if (!ok || value < 0 || (value == 0 && !zeroAllowed)) {
        error = QStringLiteral("--%1 expects a %2number of seconds, got \"%3\"")
                    .arg(name, zeroAllowed ? QString() : QStringLiteral("positive "), parser.value(name));
        return false;
    }
    seconds = value;
    return true;
}

} // namespace

QString defaultModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PA_DEFAULT_MODULE));
}

bool parseHostOptions(const QStringList& arguments, HostOptions& options, QString& error)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("station-host")} + arguments)) {
        error = parser.errorText();
        return false;
    }
    options.help = parser.isSet(QStringLiteral("help"));
    if (options.help)
        return true;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        error = QStringLiteral("expected one database file, got %1 arguments").arg(positional.size());
        return false;
    }
    options.databasePath = positional.front();
    options.modulePath = parser.isSet(kModule) ? parser.value(kModule) : QString();
    options.workstation = parser.value(kWorkstation).trimmed();
    if (parser.isSet(kUser))
        options.user = parser.value(kUser).trimmed();
    if (options.user.isEmpty()) {
        error = QStringLiteral("--user needs a name");
        return false;
    }
    options.headless = parser.isSet(kHeadless);
    options.modeless = parser.isSet(kModeless);
    if (!parseSeconds(parser, kCloseAfter, true, options.closeAfterSeconds, error)
        || !parseSeconds(parser, kRestartEvery, false, options.restartEverySeconds, error))
        return false;
    options.screenshotPath = parser.value(kScreenshot);
    if (parser.isSet(kLine)) {
        options.line = parser.value(kLine).trimmed();
        if (options.line.isEmpty()) {
            error = QStringLiteral("--line needs a line description");
            return false;
        }
    }
    options.start = parser.isSet(kStart);
    for (const QString& parameter : parser.values(kSession)) {
        const qsizetype equals = parameter.indexOf(u'=');
        const QString name = parameter.left(equals).trimmed();
        if (equals < 0 || name.isEmpty()) {
            error = QStringLiteral("--session expects NAME=VALUE, got \"%1\"").arg(parameter);
            return false;
        }
        options.sessionParameters.emplace_back(name, parameter.mid(equals + 1));
    }
    return true;
}

QString hostUsage()
{
    QCommandLineParser parser;
    addOptions(parser);
    // The parser names the program only once an application exists; usage errors come before.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("station-host"));
}
