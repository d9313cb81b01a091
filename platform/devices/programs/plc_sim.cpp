// A conveyor PLC: a Modbus TCP server on 127.0.0.1 that hands the station one reading per
// handshake. Prints the port it listens on on the first line.
#include "PlcSimulator.h"
#include "SimulatorOptions.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>
#include <utility>
#include <vector>

namespace {

std::uint16_t registerNumber(const QCommandLineParser& parser, const QString& option)
{
    const std::size_t value = devices::count(parser, option);
    if (value > 65535)
        devices::exitWithError(QStringLiteral("--%1: expected a register from 0 to 65535").arg(option));
    return static_cast<std::uint16_t>(value);
}

// The faults by the names --fault takes, in the order --help lists them.
const std::vector<std::pair<QString, devices::PlcFault>>& faultsByName()
{
    static const std::vector<std::pair<QString, devices::PlcFault>> faults{
        {"none", devices::PlcFault::None},
        {"drop", devices::PlcFault::Drop},
        {"silent", devices::PlcFault::Silent},
        {"garbage", devices::PlcFault::Garbage},
        {"bad-character", devices::PlcFault::BadCharacter},
        {"drop-once-mid-reading", devices::PlcFault::DropOnceMidReading},
        {"drop-after-reading", devices::PlcFault::DropAfterReading},
        {"empty-reading-once", devices::PlcFault::EmptyReadingOnce},
    };
    return faults;
}

// "none, drop, ... or empty-reading-once".
QString faultNames()
{
    QStringList names;
    for (const auto& [name, value] : faultsByName())
        names << name;
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

devices::PlcFault fault(const QString& name)
{
    for (const auto& [known, value] : faultsByName())
        if (known == name)
            return value;
    devices::exitWithError(QStringLiteral("--fault: expected %1, got \"%2\"").arg(faultNames(), name));
}

} // namespace

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("PLC simulator: serves a conveyor's readings over Modbus TCP.");
    parser.addHelpOption();
    parser.addPositionalArgument("readings", "Readings to hand over in order, up to 32 characters each.",
                                 "[readings...]");
    parser.addOptions({
        {"port", "TCP port on 127.0.0.1 (0: any free port).", "port", "0"},
        {"ready", "Register of the station's ready flag.", "register", "98"},
        {"data-ready", "Register of the data-ready flag.", "register", "99"},
        {"data-at", "First of the 32 consecutive data registers.", "register", "0"},
        {"fault", QStringLiteral("Fault: %1.").arg(faultNames()), "name", "none"},
        {"fault-after", "Start the fault once n readings were taken.", "n", "0"},
        {"keep-data-ready", "Keep the data-ready flag up after a reading is taken until the station's ready flag "
                            "is back at 1."},
    });
    parser.process(app);

    std::vector<std::string> readings;
    for (const QString& reading : parser.positionalArguments()) {
        if (reading.size() > static_cast<qsizetype>(devices::PlcRegisters::dataCount))
            devices::exitWithError(QStringLiteral("readings: at most 32 characters, got \"%1\"").arg(reading));
        readings.push_back(reading.toLatin1().toStdString());
    }
    devices::PlcRegisters registers;
    registers.ready = registerNumber(parser, "ready");
    registers.dataReady = registerNumber(parser, "data-ready");
    const std::size_t dataAt = devices::count(parser, "data-at");
    if (dataAt + devices::PlcRegisters::dataCount > 65536)
        devices::exitWithError("--data-at: the 32 data registers end past register 65535");
    for (std::size_t i = 0; i < registers.data.size(); ++i)
        registers.data[i] = static_cast<std::uint16_t>(dataAt + i);
    const devices::PlcFault chosen = fault(parser.value("fault"));
    const std::size_t faultAfter = devices::count(parser, "fault-after");
    const std::size_t port = devices::count(parser, "port");
    if (port > 65535)
        devices::exitWithError("--port: expected 0 to 65535");

    devices::PlcSimulator plc(readings, registers, static_cast<std::uint16_t>(port));
    if (parser.isSet("keep-data-ready"))
        plc.setWithdrawal(devices::PlcWithdrawal::WhenReadyAgain);
    if (faultAfter == 0)
        plc.setFault(chosen);
    devices::announce(std::to_string(plc.port()));
    plc.start();
    devices::waitForEnd([&] {
        if (faultAfter > 0 && plc.readingsTaken() >= faultAfter)
            plc.setFault(chosen);
        return plc.running();
    });
    plc.stop();
    std::cerr << plc.readingsTaken() << " readings taken over " << plc.connectionsAccepted() << " connections\n";
    return 0;
}
