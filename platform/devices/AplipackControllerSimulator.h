#pragma once
// An Aplipack conveyor controller: a TCP server on 127.0.0.1 that the station connects to as a
// client, on a thread of its own. It holds a queue of messages and sends the next one to the
// connected client only when asked, as the controller does when a box passes its reader. A new
// client replaces the one before it, whose connection is closed; what a client sends is ignored.
#include "AplipackMessage.h"
#include "ControllerGarbage.h"
#include "Ticker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace devices {

class AplipackControllerSimulator {
public:
    // Port 0 picks a free port. The terminator follows every message; the station takes each
    // read as one message and trims it, so none is needed. Throws std::system_error when it
    // cannot listen.
    explicit AplipackControllerSimulator(std::uint16_t port = 0, std::string terminator = {});
    ~AplipackControllerSimulator();
    AplipackControllerSimulator(const AplipackControllerSimulator&) = delete;
    AplipackControllerSimulator& operator=(const AplipackControllerSimulator&) = delete;

    // Known from construction, before start.
    std::uint16_t port() const { return port_; }

    void start();
    // Closes the client's connection and stops listening.
    void stop();

    // Throws std::invalid_argument as aplipackMessage does.
    void queueBox(const AplipackBox& box);
    // Queued as given, for messages no box would make.
    void queueMessage(std::string message);
    std::size_t queued() const;

    // Each returns the message written, without its terminator, or nothing when no client is
    // connected or the controller is silent; a queued message that was not sent stays queued.
    std::optional<std::string> sendNext();
    std::optional<std::string> sendNoRead();
    // The last message written, again; nothing also before the first.
    std::optional<std::string> resendLast();

    // Faults. The client's connection is closed; the server keeps listening.
    void dropConnection();
    // A silent controller keeps the connection open and writes nothing.
    void setSilent(bool silent);
    // Short cuts the next queued message, else the last one written, else a no-read message.
    std::optional<std::string> sendGarbage(Garbage kind);

    bool clientConnected() const;
    std::size_t connectionsAccepted() const;
    // True once n connections have been accepted in all; false when the timeout passes first.
    bool waitForConnections(std::size_t n, std::chrono::milliseconds timeout) const;
    // True once no client is connected; false when the timeout passes first.
    bool waitForNoClient(std::chrono::milliseconds timeout) const;

private:
    void run();
    void accept();
    void receive();
    void closeClient();
    // Under mutex_; false when nothing was written.
    bool write(const std::string& message);

    std::string terminator_;
    Ticker ticker_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int client_ = -1;
    std::size_t accepted_ = 0;
    bool silent_ = false;
    std::deque<std::string> queue_;
    std::optional<std::string> last_;
};

} // namespace devices
