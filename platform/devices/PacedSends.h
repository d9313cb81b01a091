#pragma once
// Bytes a simulated controller writes later, from a thread of its own: the parts one after
// another, the first at once and each next `spacing` after the one before. The station reads each
// part as it arrives, so a message split in parts reaches it in pieces, and messages spaced
// closer than the station handles them pile up on it.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devices {

class PacedSends {
public:
    PacedSends() = default;
    ~PacedSends();
    PacedSends(const PacedSends&) = delete;
    PacedSends& operator=(const PacedSends&) = delete;

    // Ends the sends started before (the parts left are not written), then starts these. `write`
    // writes one part and says whether it went out; the sends end at the first that did not.
    void start(std::vector<std::string> parts, std::chrono::milliseconds spacing,
               std::function<bool(const std::string&)> write);
    // Ends the sends; the parts left are not written.
    void stop();
    // True once every part has been written (or the sends ended); false when the timeout passes first.
    bool waitForDone(std::chrono::milliseconds timeout);

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool done_ = true;
};

} // namespace devices
