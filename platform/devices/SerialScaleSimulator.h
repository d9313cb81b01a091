#pragma once
// A scale on a serial line: repeats its scale strings on a pseudo-terminal at a fixed rate, on
// a thread of its own, until stopped or until its close fault unplugs it.
#include "PseudoTerminal.h"
#include "ScaleStream.h"
#include "Ticker.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devices {

class SerialScaleSimulator {
public:
    SerialScaleSimulator(ScaleFormat format, std::vector<ScaleReading> readings, ScaleFaults faults,
                         std::chrono::milliseconds interval);
    // Stops the thread and closes the line.
    ~SerialScaleSimulator();
    SerialScaleSimulator(const SerialScaleSimulator&) = delete;
    SerialScaleSimulator& operator=(const SerialScaleSimulator&) = delete;

    // Known from construction, before start.
    const std::string& devicePath() const { return path_; }

    void start();
    void stop();
    // Thread-safe: from its next string on, the running scale repeats this reading.
    void setReading(const ScaleReading& reading);
    // Thread-safe: from its next string on, the running scale shows these faults.
    void setFaults(const ScaleFaults& faults);
    // False once stopped or unplugged by the close fault.
    bool running() const { return running_; }
    std::size_t stringsSent() const { return sent_; }

private:
    void run();
    ScaleStream::Step nextStep();

    PseudoTerminal line_;
    std::string path_;
    // Guards stream_: the scale's thread takes strings while another thread changes the weight.
    std::mutex streamMutex_;
    ScaleStream stream_;
    Ticker ticker_;
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

} // namespace devices
