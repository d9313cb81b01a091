// A Torfresma conveyor controller: connects to the station's server on 127.0.0.1 and sends
// reading strings. Prints "connected to 127.0.0.1:PORT" on each connection, each reading it
// sends and each reply. Readings given as arguments are sent in order, each once the reply to
// the one before has come or --reply-timeout has passed; otherwise each line of standard input
// is a reading, except the commands drop, silent, speak, garbage and short.
#include "InputLines.h"
#include "SimulatorOptions.h"
#include "TorfresmaControllerSimulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

void command(devices::TorfresmaControllerSimulator& controller, const std::string& line)
{
    if (line == "drop")
        controller.dropConnection();
    else if (line == "silent" || line == "speak")
        controller.setSilent(line == "silent");
    else if (line == "garbage" || line == "short") {
        if (!controller.sendGarbage(line == "short" ? devices::Garbage::Short : devices::Garbage::Binary))
            std::cerr << "not sent: not connected or silent\n";
    } else if (controller.send(line))
        std::cout << "sent: " << line << std::endl;
    else
        std::cerr << "not sent: not connected or silent: " << line << '\n';
}

std::chrono::milliseconds milliseconds(const QCommandLineParser& parser, const QString& option)
{
    return std::chrono::milliseconds(devices::count(parser, option));
}

} // namespace

int main(int argc, char** argv)
{
    devices::holdTerminationSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Torfresma controller simulator: sends reading strings to the station.");
    parser.addHelpOption();
    parser.addPositionalArgument("readings", "Reading strings to send (0001000010000010101R1005012500g).",
                                 "[readings...]");
    parser.addOptions({
        {"port", "The station's TCP port on 127.0.0.1.", "port"},
        {"attempts", "Failed connection attempts in a row before giving up.", "n", "10"},
        {"spacing", "Milliseconds between connection attempts.", "ms", "500"},
        {"quiet-gap", "Milliseconds of silence that end a reply.", "ms", "100"},
        {"reply-timeout", "Milliseconds to wait for a reply before the next reading.", "ms", "5000"},
        {"second-client", "Open a second connection beside the first; it sends nothing."},
    });
    parser.process(app);
    if (!parser.isSet("port"))
        devices::exitWithError("--port: the station's port is required");
    const std::size_t port = devices::count(parser, "port");
    if (port == 0 || port > 65535)
        devices::exitWithError("--port: expected 1 to 65535");
    const devices::ReconnectPolicy policy{devices::count(parser, "attempts"), milliseconds(parser, "spacing")};
    if (policy.attempts == 0)
        devices::exitWithError("--attempts: expected at least 1");
    const auto replyTimeout = milliseconds(parser, "reply-timeout");
    const QStringList readings = parser.positionalArguments();

    devices::TorfresmaControllerSimulator controller(static_cast<std::uint16_t>(port), policy,
                                                     milliseconds(parser, "quiet-gap"));
    controller.start();
    const std::string where = "127.0.0.1:" + std::to_string(port);
    std::atomic<bool> done{false};
    // One thread tells of connections, sends the readings and prints the replies, in that order.
    std::thread link([&] {
        std::size_t announced = 0;
        qsizetype next = 0;
        bool awaitingReply = false;
        auto sentAt = std::chrono::steady_clock::now();
        while (!done && controller.running()) {
            if (const std::size_t made = controller.connectionsMade(); made > announced) {
                announced = made;
                devices::announce("connected to " + where);
                if (parser.isSet("second-client") && !controller.openSecondClient())
                    std::cerr << "second client: cannot connect\n";
            }
            const bool replyDue = awaitingReply && std::chrono::steady_clock::now() - sentAt < replyTimeout;
            if (next < readings.size() && !replyDue && controller.connected()) {
                const std::string reading = readings[next].toStdString();
                if (controller.send(reading)) {
                    std::cout << "sent: " << reading << std::endl;
                    ++next;
                    awaitingReply = true;
                    sentAt = std::chrono::steady_clock::now();
                }
            }
            if (const auto reply = controller.nextReply(std::chrono::milliseconds(50))) {
                std::cout << "reply: " << *reply << std::endl;
                awaitingReply = false;
            }
            if (const auto reply = controller.nextSecondClientReply(std::chrono::milliseconds(0)))
                std::cout << "second client: " << *reply << std::endl;
        }
    });
    devices::Ticker input(std::chrono::milliseconds(1000));
    std::thread commands;
    if (readings.isEmpty())
        commands = std::thread([&] { devices::readInputLines(input, [&](const std::string& line) { command(controller, line); }); });
    devices::waitForEnd([&] { return controller.running(); });
    const bool gaveUp = !controller.running();
    done = true;
    input.stop();
    link.join();
    if (commands.joinable())
        commands.join();
    controller.stop();
    if (gaveUp) {
        std::cerr << "cannot connect to " << where << " after " << policy.attempts << " attempts\n";
        return 1;
    }
    return 0;
}
