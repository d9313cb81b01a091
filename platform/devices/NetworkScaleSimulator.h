#pragma once
// A scale on the network: a TCP server on 127.0.0.1 that streams its scale strings, each framed
// by the format's start character, to every connected client at a fixed rate, on a thread of its
// own. Its drop fault closes a connection after a number of frames; the server keeps listening,
// so the client can come back. The close fault takes the whole server away.
#include "ScaleStream.h"
#include "Ticker.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace devices {

class NetworkScaleSimulator {
public:
    // Port 0 picks a free port. Throws std::system_error when it cannot listen.
    NetworkScaleSimulator(ScaleFormat format, std::vector<ScaleReading> readings, ScaleFaults faults,
                          std::chrono::milliseconds interval, std::optional<std::size_t> dropAfterFrames,
                          std::uint16_t port = 0);
    ~NetworkScaleSimulator();
    NetworkScaleSimulator(const NetworkScaleSimulator&) = delete;
    NetworkScaleSimulator& operator=(const NetworkScaleSimulator&) = delete;

    // Known from construction, before start.
    std::uint16_t port() const { return port_; }

    void start();
    void stop();
    bool running() const { return running_; }
    // Thread-safe: from its next string on, the running scale repeats this reading.
    void setReading(const ScaleReading& reading);
    std::size_t connectionsAccepted() const { return accepted_; }
    std::size_t connectionsDropped() const { return dropped_; }
    std::size_t framesSent() const { return sent_; }

private:
    struct Client {
        int fd;
        std::size_t frames;
    };

    void run();
    void accept();
    void send(const std::string& frame);
    void closeClient(std::size_t index);
    void closeAll();

    // Guards stream_: the scale's thread takes strings while another thread changes the weight.
    std::mutex streamMutex_;
    ScaleStream stream_;
    Ticker ticker_;
    std::optional<std::size_t> dropAfter_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<Client> clients_;
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> accepted_{0};
    std::atomic<std::size_t> dropped_{0};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

} // namespace devices
