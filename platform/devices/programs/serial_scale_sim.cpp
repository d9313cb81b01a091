// A serial scale on a pseudo-terminal. Prints the device path on the first line; map a COM name
// to it for the station: PA_SERIAL_PORTS="COM3=/dev/pts/7".
#include "SerialScaleSimulator.h"
#include "SimulatorOptions.h"

#include <QCoreApplication>

#include <iostream>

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
    devices::waitForEnd([&] { return scale.running(); });
    scale.stop();
    std::cerr << scale.stringsSent() << " strings sent\n";
    return 0;
}
