#pragma once
// Command-line options shared by the simulator programs, and their way of running until asked
// to stop. Bad options end the program with a message naming the option.
#include "ScaleStream.h"
#include "Ticker.h"

#include <QCommandLineParser>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace devices {

struct ScaleOptions {
    ScaleFormat format;
    std::vector<ScaleReading> readings;
    ScaleFaults faults;
    std::chrono::milliseconds interval{200};
};

// Layout, weights, rate and faults; endDefault is the end character code when none is given.
void addScaleOptions(QCommandLineParser& parser, int endDefault);
ScaleOptions scaleOptions(const QCommandLineParser& parser);

// "0,5.1?,12.345*10": weights in kilograms, "?" for an unsettled weight, "*n" for n strings.
std::optional<std::vector<ScaleReading>> parseReadings(const QString& text);
// One weight typed by a person: "12.5", or "12.5?" while it settles.
std::optional<ScaleReading> parseTypedWeight(const QString& text);
// Each line typed on standard input is a new weight for the scale, until the input ends or the
// ticker stops; a line that is no weight is answered on standard error, and the scale goes on.
void readTypedWeights(Ticker& ticker, const std::function<void(const ScaleReading&)>& setReading);
// Text with the escapes \r, \n, \t, \\ and \xNN.
std::string unescape(const QString& text);
// A non-negative whole number, or exits naming the option.
std::size_t count(const QCommandLineParser& parser, const QString& option);

[[noreturn]] void exitWithError(const QString& message);

// Call first in main, before any simulator thread starts, so that SIGINT and SIGTERM reach
// waitForEnd instead of killing the program mid-write.
void holdTerminationSignals();
// Returns on SIGINT or SIGTERM, or once running() turns false.
void waitForEnd(const std::function<bool()>& running);

// The first line of output: what to map a COM name to, then flushed for whoever reads it.
void announce(const std::string& line);

} // namespace devices
