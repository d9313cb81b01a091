// A network scale: a TCP server on 127.0.0.1 streaming scale strings, each after a start
// character. Prints the port it listens on on the first line. A weight typed on standard input
// ("12.5", or "12.5?" while it settles) is on the scale from its next string on.
#include "NetworkScaleSimulator.h"
#include "SimulatorOptions.h"

#include <QCoreApplication>

#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Network scale simulator: streams framed scale strings to TCP clients.");
    parser.addHelpOption();
    devices::addScaleOptions(parser, 0);
    parser.addOptions({
        {"port", "TCP port on 127.0.0.1 (0: any free port).", "port", "0"},
        {"drop-after", "Fault: close each connection after n frames.", "n"},
    });
    parser.process(app);
    devices::ScaleOptions o = devices::scaleOptions(parser);
    const std::size_t port = devices::count(parser, "port");
    if (port > 65535)
        devices::exitWithError("--port: expected 0 to 65535");
    std::optional<std::size_t> dropAfter;
    if (parser.isSet("drop-after"))
        dropAfter = devices::count(parser, "drop-after");

    devices::NetworkScaleSimulator scale(o.format, o.readings, o.faults, o.interval, dropAfter,
                                         static_cast<std::uint16_t>(port));
    devices::announce(std::to_string(scale.port()));
    scale.start();
    devices::Ticker input(std::chrono::milliseconds(1000));
    std::thread typing([&] { devices::readTypedWeights(input, [&](const devices::ScaleReading& r) { scale.setReading(r); }); });
    devices::waitForEnd([&] { return scale.running(); });
    input.stop();
    typing.join();
    scale.stop();
    std::cerr << scale.framesSent() << " frames sent to " << scale.connectionsAccepted() << " connections\n";
    return 0;
}
