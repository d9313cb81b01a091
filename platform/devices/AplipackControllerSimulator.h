#pragma once
// An Aplipack conveyor controller: a TCP server on 127.0.0.1 that the station connects to as a
// client, on a thread of its own. It holds a queue of messages and sends the next one to the
// connected client only when asked, as the controller does when a box passes its reader. A new
// client replaces the one before it, whose connection is closed; what a client sends is ignored.
#include "AplipackMessage.h"
#include "ControllerGarbage.h"
#include "PacedSends.h"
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

    // Faults of a controller whose messages reach the station otherwise than one per read. Each
    // returns what it takes from the queue, without terminators; nothing, taking nothing, when
    // the queue holds fewer messages or no client is connected or the controller is silent.
    // The next `count` messages in one write.
    std::optional<std::string> sendJoined(std::size_t count);
    // The next message in two writes, its second half `pause` after the first, from the
    // controller's own thread.
    std::optional<std::string> sendSplit(std::chrono::milliseconds pause);
    // Every queued message, one each `interval` from the controller's own thread, whatever the
    // station makes of them (a conveyor faster than the station); returns how many.
    std::size_t sendPaced(std::chrono::milliseconds interval);
    // True once the split or paced sends are all written; false when the timeout passes first.
    bool waitForLaterSends(std::chrono::milliseconds timeout);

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
    bool sendBytes(const std::string& bytes);
    // From the thread of later_: the bytes of the message, which becomes the last one written.
    bool writeLater(const std::string& bytes, const std::string& message);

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
    // Last member: its thread ends before the rest goes.
    PacedSends later_;
};

} // namespace devices
