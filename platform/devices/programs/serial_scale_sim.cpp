// A serial scale on a pseudo-terminal. Prints the device path on the first line; map a COM name
// to it for the station: PA_SERIAL_PORTS="COM3=/dev/pts/7". A weight typed on standard input
// ("12.5", or "12.5?" while it settles) is on the scale from its next string on.
#include "SerialScaleSimulator.h"
#include "SimulatorOptions.h"

#include <QCoreApplication>

#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Serial scale simulator: repeats scale strings on a pseudo-terminal.");
    parser.addHelpOption();
    devices::addScaleOptions(parser, 13);
    parser.process(app);
    const devices::ScaleOptions o = devices::scaleOptions(parser);

    devices::SerialScaleSimulator scale(o.format, o.readings, o.faults, o.interval);
    devices::announce(scale.devicePath());
    scale.start();
    devices::Ticker input(std::chrono::milliseconds(1000));
    std::thread typing([&] { devices::readTypedWeights(input, [&](const devices::ScaleReading& r) { scale.setReading(r); }); });
    devices::waitForEnd([&] { return scale.running(); });
    input.stop();
    typing.join();
    scale.stop();
    std::cerr << scale.stringsSent() << " strings sent\n";
    return 0;
}
