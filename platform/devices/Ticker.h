#pragma once
// The pace of a simulated device on its own thread: waits for the next tick of its rate, for
// activity on the device's descriptors, or for stop(), whichever comes first.
#include <chrono>
#include <vector>

namespace devices {

class Ticker {
public:
    explicit Ticker(std::chrono::milliseconds interval);
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Thread-safe; wakes a thread blocked in wait().
    void stop();
    bool stopped() const;

    // Returns when stopped, when one of fds is readable (readable lists those), or at the next
    // tick; true only in that last case. The first tick is immediate.
    bool wait(const std::vector<int>& fds, std::vector<int>& readable);

private:
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point next_;
    int event_ = -1;
};

} // namespace devices
