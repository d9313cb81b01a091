#pragma once
// A Torfresma conveyor controller: a TCP client of the station's server on 127.0.0.1, on a
// thread of its own. It sends reading strings when asked and collects the station's replies.
// A reply carries no terminator: it is what arrives after a send until the next send, a quiet
// gap, or the end of the connection. Replies come as Windows-1252 and are kept as UTF-8.
// When the station goes away the controller reconnects, a bounded number of spaced attempts.
#include "ControllerGarbage.h"
#include "PacedSends.h"
#include "Ticker.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devices {

struct ReconnectPolicy {
    // Failed attempts in a row before the controller gives up.
    std::size_t attempts = 10;
    std::chrono::milliseconds spacing{500};
};

class TorfresmaControllerSimulator {
public:
    TorfresmaControllerSimulator(std::uint16_t stationPort, ReconnectPolicy policy = {},
                                 std::chrono::milliseconds quietGap = std::chrono::milliseconds(100));
    ~TorfresmaControllerSimulator();
    TorfresmaControllerSimulator(const TorfresmaControllerSimulator&) = delete;
    TorfresmaControllerSimulator& operator=(const TorfresmaControllerSimulator&) = delete;

    // The first attempt to connect is made at once.
    void start();
    void stop();
    // False once stopped or given up.
    bool running() const;
    bool connected() const;
    std::size_t connectionsMade() const;
    // True once n connections have been made in all; false when the timeout passes first.
    bool waitForConnections(std::size_t n, std::chrono::milliseconds timeout) const;
    // True once the attempts to connect have run out; false when the timeout passes first.
    bool waitForGiveUp(std::chrono::milliseconds timeout) const;

    // Sent as given; false, sending nothing, when not connected or silent. It ends the reply
    // being collected.
    bool send(const std::string& reading);
    // The oldest reply not yet taken; nothing when none is complete within the timeout.
    std::optional<std::string> nextReply(std::chrono::milliseconds timeout);

    // Faults of a controller whose readings reach the station otherwise than one per read; each
    // runs from the controller's own thread and returns at once, false when not connected or
    // silent. Two halves of the reading, the second `pause` after the first.
    bool sendSplit(const std::string& reading, std::chrono::milliseconds pause);
    // The readings one each `interval`, without waiting for the replies (a controller that does
    // not wait for the station).
    bool sendPaced(std::vector<std::string> readings, std::chrono::milliseconds interval);
    // True once the split or paced sends are all written; false when the timeout passes first.
    bool waitForLaterSends(std::chrono::milliseconds timeout);

    // Faults. The connection is closed, and made again after the spacing, as a controller that
    // resets its link does.
    void dropConnection();
    // A silent controller stays connected and sends nothing.
    void setSilent(bool silent);
    // Short cuts the last reading sent; false when not sent.
    bool sendGarbage(Garbage kind);
    // A second connection to the station beside the first, which sends nothing; what the
    // station writes to it is collected apart. False when it cannot connect or one is open.
    bool openSecondClient();
    // Sent as given on the second connection; false when it is not open.
    bool sendFromSecondClient(const std::string& reading);
    std::optional<std::string> nextSecondClientReply(std::chrono::milliseconds timeout);

private:
    struct Link {
        int fd = -1;
        std::string pending;
        std::chrono::steady_clock::time_point lastHeard;
        std::deque<std::string> replies;
    };
    static constexpr std::size_t first = 0;
    static constexpr std::size_t second = 1;

    void run();
    void connect();
    void receive(std::size_t index, const std::vector<int>& readable);
    // Under mutex_.
    void endReply(Link& link);
    void close(Link& link);
    bool write(const std::string& bytes, std::size_t link = first);
    // Bytes of the reading, which becomes the last one sent; takes mutex_.
    bool writeReading(const std::string& bytes, const std::string& reading);
    std::optional<std::string> nextReply(std::size_t link, std::chrono::milliseconds timeout);

    std::uint16_t port_;
    ReconnectPolicy policy_;
    std::chrono::milliseconds quietGap_;
    Ticker ticker_;
    std::thread thread_;
    std::size_t failures_ = 0;
    std::chrono::steady_clock::time_point nextAttempt_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::array<Link, 2> links_;
    bool running_ = false;
    bool gaveUp_ = false;
    bool silent_ = false;
    std::size_t connections_ = 0;
    std::string lastSent_;
    // Last member: its thread ends before the rest goes.
    PacedSends later_;
};

} // namespace devices
