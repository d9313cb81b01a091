// An Aplipack conveyor controller: a TCP server on 127.0.0.1 the station connects to. Prints the
// port it listens on on the first line, then each message it sends. Boxes given as arguments are
// queued; the next one goes out on every tick of --interval, or when standard input asks:
//   next (or an empty line)  the next queued box      noread   a no-read message
//   repeat   the last message again                   drop     close the station's connection
//   silent / speak   stop / resume writing            garbage / short   binary bytes / a cut message
//   ID:PRODUCT:PIECES:WEIGHT   queue one more box
#include "AplipackControllerSimulator.h"
#include "InputLines.h"
#include "SimulatorOptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

// "ABC1234:12345:007:12.34"; nothing when the text is not four fields with numbers where due.
std::optional<devices::AplipackBox> parseBox(const QString& text)
{
    const QStringList fields = text.split(u':');
    if (fields.size() != 4)
        return std::nullopt;
    bool productOk = false;
    bool weightOk = false;
    devices::AplipackBox box{fields[0].toStdString(), fields[1].toUInt(&productOk), fields[2].toStdString(),
                             fields[3].toDouble(&weightOk)};
    if (!productOk || !weightOk)
        return std::nullopt;
    return box;
}

// Queues the box, or says why not; false when it was not queued.
bool queue(devices::AplipackControllerSimulator& controller, const QString& text)
{
    const auto box = parseBox(text);
    if (!box) {
        std::cerr << "box \"" << text.toStdString() << "\": expected ID:PRODUCT:PIECES:WEIGHT\n";
        return false;
    }
    try {
        controller.queueBox(*box);
    } catch (const std::invalid_argument& e) {
        std::cerr << "box \"" << text.toStdString() << "\": " << e.what() << '\n';
        return false;
    }
    return true;
}

void report(const std::optional<std::string>& sent)
{
    if (sent)
        std::cout << "sent: " << *sent << std::endl;
    else
        std::cerr << "not sent: no station connected, controller silent or nothing to send\n";
}

void command(devices::AplipackControllerSimulator& controller, const std::string& line)
{
    if (line.empty() || line == "next")
        report(controller.sendNext());
    else if (line == "noread")
        report(controller.sendNoRead());
    else if (line == "repeat")
        report(controller.resendLast());
    else if (line == "drop")
        controller.dropConnection();
    else if (line == "silent" || line == "speak")
        controller.setSilent(line == "silent");
    else if (line == "garbage" || line == "short")
        report(controller.sendGarbage(line == "short" ? devices::Garbage::Short : devices::Garbage::Binary));
    else
        queue(controller, QString::fromStdString(line));
}

} // namespace

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Aplipack controller simulator: sends box messages to the station.");
    parser.addHelpOption();
    parser.addPositionalArgument("boxes", "Boxes to queue, ID:PRODUCT:PIECES:WEIGHT (ABC1234:12345:007:12.34).",
                                 "[boxes...]");
    parser.addOptions({
        {"port", "TCP port on 127.0.0.1 (0: any free port).", "port", "0"},
        {"end", "Text after every message, with escapes \\r \\n \\t \\xNN.", "text", ""},
        {"interval", "Milliseconds between boxes sent by themselves (0: only when asked).", "ms", "0"},
    });
    parser.process(app);
    const std::size_t port = devices::count(parser, "port");
    if (port > 65535)
        devices::exitWithError("--port: expected 0 to 65535");
    const std::size_t interval = devices::count(parser, "interval");

    std::optional<devices::AplipackControllerSimulator> controller;
    try {
        controller.emplace(static_cast<std::uint16_t>(port), devices::unescape(parser.value("end")));
    } catch (const std::system_error& e) {
        devices::exitWithError(QStringLiteral("--port: cannot listen on %1: %2").arg(port).arg(e.what()));
    }
    for (const QString& box : parser.positionalArguments())
        if (!queue(*controller, box))
            std::exit(2);

    devices::announce(std::to_string(controller->port()));
    controller->start();
    devices::Ticker input(std::chrono::milliseconds(1000));
    std::thread commands([&] { devices::readInputLines(input, [&](const std::string& line) { command(*controller, line); }); });
    // A box that finds no station stays queued for the next tick.
    devices::Ticker pace(std::chrono::milliseconds(interval == 0 ? 1000 : interval));
    std::thread boxes([&] {
        std::vector<int> none;
        while (interval > 0 && !pace.stopped())
            if (pace.wait({}, none) && controller->queued() > 0)
                report(controller->sendNext());
    });
    devices::waitForEnd([] { return true; });
    input.stop();
    pace.stop();
    commands.join();
    boxes.join();
    controller->stop();
    std::cerr << controller->connectionsAccepted() << " connections accepted\n";
    return 0;
}
