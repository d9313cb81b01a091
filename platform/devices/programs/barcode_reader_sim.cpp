// A serial barcode reader on a pseudo-terminal. Prints the device path on the first line, then
// sends the codes given as arguments, one per interval, or else each line of standard input as
// it comes. Stays plugged in until interrupted, so the station can read what was sent.
#include "BarcodeReaderSimulator.h"
#include "SimulatorOptions.h"
#include "Ticker.h"

#include <QCoreApplication>

#include <iostream>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Barcode reader simulator: sends pre-label codes on a pseudo-terminal.");
    parser.addHelpOption();
    parser.addPositionalArgument("codes", "Codes to send (25 characters for a pre-label).", "[codes...]");
    parser.addOptions({
        {"start", "Start string, with escapes \\r \\n \\t \\xNN.", "text", ""},
        {"end", "End string, with escapes.", "text", "\\r"},
        {"interval", "Milliseconds between codes.", "ms", "1000"},
        {"repeat", "Send the codes again and again."},
    });
    parser.process(app);
    const QStringList codes = parser.positionalArguments();
    const bool repeat = parser.isSet("repeat");

    devices::BarcodeReaderSimulator reader(devices::unescape(parser.value("start")),
                                           devices::unescape(parser.value("end")));
    devices::announce(reader.devicePath());
    auto send = [&](const std::string& code) {
        if (!reader.send(code))
            std::cerr << "not sent (line full or closed): " << code << '\n';
    };

    if (codes.isEmpty()) {
        // Interrupting ends the program where it stands; the system unplugs the line.
        for (std::string line; std::getline(std::cin, line);)
            send(line);
        devices::holdTerminationSignals();
        devices::waitForEnd([] { return true; });
        return 0;
    }
    devices::holdTerminationSignals();
    devices::Ticker ticker(std::chrono::milliseconds(devices::count(parser, "interval")));
    std::thread sender([&] {
        std::vector<int> none;
        for (qsizetype next = 0; (repeat || next < codes.size()) && !ticker.stopped();)
            if (ticker.wait({}, none))
                send(codes[next++ % codes.size()].toStdString());
    });
    devices::waitForEnd([] { return true; });
    ticker.stop();
    sender.join();
    return 0;
}
