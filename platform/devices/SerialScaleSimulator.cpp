#include "SerialScaleSimulator.h"

#include <utility>

namespace devices {

SerialScaleSimulator::SerialScaleSimulator(ScaleFormat format, std::vector<ScaleReading> readings,
                                           ScaleFaults faults, std::chrono::milliseconds interval)
    : path_(line_.devicePath())
    , stream_(std::move(format), std::move(readings), faults)
    , ticker_(interval)
{
}

SerialScaleSimulator::~SerialScaleSimulator()
{
    stop();
}

void SerialScaleSimulator::start()
{
    if (thread_.joinable())
        return;
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void SerialScaleSimulator::stop()
{
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void SerialScaleSimulator::setReading(const ScaleReading& reading)
{
    std::lock_guard lock(streamMutex_);
    stream_.setReading(reading);
}

void SerialScaleSimulator::setFaults(const ScaleFaults& faults)
{
    std::lock_guard lock(streamMutex_);
    stream_.setFaults(faults);
}

ScaleStream::Step SerialScaleSimulator::nextStep()
{
    std::lock_guard lock(streamMutex_);
    return stream_.next();
}

void SerialScaleSimulator::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        if (!ticker_.wait({}, readable))
            continue;
        line_.drain();
        const ScaleStream::Step step = nextStep();
        if (step.kind == ScaleStream::Step::Close) {
            line_.close();
            break;
        }
        if (step.kind == ScaleStream::Step::Send && line_.write(step.text))
            ++sent_;
    }
    running_ = false;
}

} // namespace devices
