#include "SimulatorOptions.h"

#include "InputLines.h"

#include <QStringList>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace devices {

namespace {

int integer(const QCommandLineParser& parser, const QString& option)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok)
        exitWithError(QStringLiteral("--%1: expected a whole number, got \"%2\"").arg(option, parser.value(option)));
    return value;
}

char character(const QCommandLineParser& parser, const QString& option)
{
    const QString value = parser.value(option);
    if (value.size() != 1 || value[0].unicode() > 0x7f)
        exitWithError(QStringLiteral("--%1: expected one ASCII character, got \"%2\"").arg(option, value));
    return static_cast<char>(value[0].unicode());
}

std::string characterCode(const QCommandLineParser& parser, const QString& option)
{
    const int code = integer(parser, option);
    if (code < 0 || code > 255)
        exitWithError(QStringLiteral("--%1: expected a character code from 0 to 255").arg(option));
    return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
}

std::optional<std::size_t> optionalCount(const QCommandLineParser& parser, const QString& option)
{
    if (!parser.isSet(option))
        return std::nullopt;
    return count(parser, option);
}

} // namespace

void addScaleOptions(QCommandLineParser& parser, int endDefault)
{
    parser.addOptions({
        {"rate", "Milliseconds between strings.", "ms", "200"},
        {"weights", "Weights in kg, in order, the last repeated: 0,5.1?,12.345*10 (? unsettled, *n strings).",
         "list", "0"},
        {"weight-at", "Position of the weight field (from 1).", "n", "5"},
        {"weight-width", "Width of the weight field, zero-padded.", "n", "6"},
        {"decimals", "Decimals of the weight.", "n", "3"},
        {"decimal-point", "Write the decimal point instead of implied decimals."},
        {"stability-at", "Position of the stability character (0: none).", "n", "3"},
        {"stable-char", "Stability character of a settled weight.", "c", "S"},
        {"unstable-char", "Stability character of an unsettled weight.", "c", "M"},
        {"length", "Length of the string between start and end.", "n", "10"},
        {"fill", "Character that pads the string to its length.", "c", " "},
        {"start", "Code of the start character (0: none).", "code", "2"},
        {"end", "Code of the end character (0: none).", "code", QString::number(endDefault)},
        {"garbage-every", "Fault: every n-th string is noise.", "n"},
        {"silent-after", "Fault: silent after n ticks of the rate.", "n"},
        {"close-after", "Fault: go away after n ticks of the rate.", "n"},
    });
}

ScaleOptions scaleOptions(const QCommandLineParser& parser)
{
    ScaleOptions o;
    o.interval = std::chrono::milliseconds(count(parser, "rate"));
    const auto readings = parseReadings(parser.value("weights"));
    if (!readings)
        exitWithError(QStringLiteral("--weights: cannot read \"%1\"").arg(parser.value("weights")));
    o.readings = *readings;
    o.format.weightPosition = integer(parser, "weight-at");
    o.format.weightWidth = integer(parser, "weight-width");
    o.format.decimals = integer(parser, "decimals");
    o.format.decimalPoint = parser.isSet("decimal-point");
    o.format.stabilityPosition = integer(parser, "stability-at");
    o.format.stableChar = character(parser, "stable-char");
    o.format.unstableChar = character(parser, "unstable-char");
    o.format.length = integer(parser, "length");
    o.format.fill = character(parser, "fill");
    o.format.start = characterCode(parser, "start");
    o.format.end = characterCode(parser, "end");
    o.faults.garbageEvery = parser.isSet("garbage-every") ? static_cast<int>(count(parser, "garbage-every")) : 0;
    o.faults.silentAfter = optionalCount(parser, "silent-after");
    o.faults.closeAfter = optionalCount(parser, "close-after");
    return o;
}

std::optional<std::vector<ScaleReading>> parseReadings(const QString& text)
{
    std::vector<ScaleReading> readings;
    for (QString item : text.split(u',', Qt::SkipEmptyParts)) {
        ScaleReading reading;
        item = item.trimmed();
        if (const qsizetype star = item.indexOf(u'*'); star >= 0) {
            bool ok = false;
            reading.repeat = item.mid(star + 1).toInt(&ok);
            if (!ok || reading.repeat < 1)
                return std::nullopt;
            item.truncate(star);
        }
        if (item.endsWith(u'?')) {
            reading.stable = false;
            item.chop(1);
        }
        bool ok = false;
        reading.weight = item.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        readings.push_back(reading);
    }
    return readings;
}

std::optional<ScaleReading> parseTypedWeight(const QString& text)
{
    const std::optional<std::vector<ScaleReading>> readings = parseReadings(text);
    if (!readings || readings->size() != 1 || readings->front().repeat != 1)
        return std::nullopt;
    return readings->front();
}

void readTypedWeights(Ticker& ticker, const std::function<void(const ScaleReading&)>& setReading)
{
    readInputLines(ticker, [&](const std::string& line) {
        const QString text = QString::fromStdString(line).trimmed();
        if (text.isEmpty())
            return;
        if (const std::optional<ScaleReading> reading = parseTypedWeight(text)) {
            setReading(*reading);
            std::cout << "weighing " << QString::number(reading->weight, 'f', 3).toStdString() << " kg"
                      << (reading->stable ? "" : ", settling") << std::endl;
        } else {
            std::cerr << "not a weight: \"" << line << "\" (kilograms, as 12.5, or 12.5? while it settles)" << std::endl;
        }
    });
}

std::string unescape(const QString& text)
{
    const QByteArray in = text.toLatin1();
    std::string out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 == in.size()) {
            out += in[i];
            continue;
        }
        const char e = in[++i];
        if (e == 'r')
            out += '\r';
        else if (e == 'n')
            out += '\n';
        else if (e == 't')
            out += '\t';
        else if (e == 'x') {
            const QByteArray hex = in.mid(i + 1, 2);
            bool ok = false;
            const int code = hex.toInt(&ok, 16);
            if (hex.size() != 2 || !ok)
                exitWithError(QStringLiteral("bad escape \\x in \"%1\"").arg(text));
            out += static_cast<char>(code);
            i += 2;
        } else
            out += e;
    }
    return out;
}

std::size_t count(const QCommandLineParser& parser, const QString& option)
{
    bool ok = false;
    const qulonglong value = parser.value(option).toULongLong(&ok);
    if (!ok)
        exitWithError(QStringLiteral("--%1: expected a whole number from 0, got \"%2\"").arg(option, parser.value(option)));
    return static_cast<std::size_t>(value);
}

void exitWithError(const QString& message)
{
    std::cerr << message.toStdString() << '\n';
    std::exit(2);
}

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void holdTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void waitForEnd(const std::function<bool()>& running)
{
    const sigset_t set = terminationSignals();
    const timespec poll{0, 200'000'000};
    while (running())
        if (sigtimedwait(&set, nullptr, &poll) > 0)
            return;
}

void announce(const std::string& line)
{
    std::cout << line << std::endl;
}

} // namespace devices
