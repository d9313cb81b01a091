// A label printer on the network: a TCP server on 127.0.0.1 that keeps each connection's bytes as
// a job file and answers ~HS. Prints the port it listens on on the first line, then one line per job.
#include "SimulatorOptions.h"
#include "VirtualLabelPrinter.h"

#include <QCoreApplication>

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Virtual label printer: keeps each TCP job as a file, answers ~HS.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "TCP port on 127.0.0.1 (0: any free port).", "port", "0"},
        {"folder", "Folder for the job files, created when missing.", "dir", "labels"},
        {"max-job-bytes", "Longest job kept; longer ones are cut.", "n", "16777216"},
        {"idle-timeout", "Milliseconds of silence that end a connection.", "ms", "10000"},
        {"paper-out", "Report paper out to ~HS."},
        {"paused", "Report paused to ~HS."},
        {"head-open", "Report the head open to ~HS."},
    });
    parser.process(app);
    const std::size_t port = devices::count(parser, "port");
    if (port > 65535)
        devices::exitWithError("--port: expected 0 to 65535");
    devices::PrinterLimits limits;
    limits.maxJobBytes = devices::count(parser, "max-job-bytes");
    if (limits.maxJobBytes == 0)
        devices::exitWithError("--max-job-bytes: expected at least 1");
    limits.idleTimeout = std::chrono::milliseconds(devices::count(parser, "idle-timeout"));
    std::optional<devices::VirtualLabelPrinter> printer;
    try {
        printer.emplace(parser.value("folder").toStdString(), limits, static_cast<std::uint16_t>(port));
    } catch (const std::filesystem::filesystem_error& e) {
        devices::exitWithError(QStringLiteral("--folder: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (const std::system_error& e) {
        devices::exitWithError(QStringLiteral("--port: cannot listen on %1: %2").arg(port).arg(QString::fromLocal8Bit(e.what())));
    }
    printer->setFlags({parser.isSet("paper-out"), parser.isSet("paused"), parser.isSet("head-open")});
    printer->onJob([](const devices::PrintedJob& job) {
        std::cout << "job " << job.number << ": " << job.bytes << " bytes" << (job.cut ? " (cut at the limit)" : "")
                  << " -> " << job.file.string() << std::endl;
    });
    devices::announce(std::to_string(printer->port()));
    printer->start();
    devices::waitForEnd([] { return true; });
    printer->stop();
    std::cerr << printer->jobs().size() << " jobs received\n";
    return 0;
}
