#include "PacedSends.h"

namespace devices {

PacedSends::~PacedSends()
{
    stop();
}

void PacedSends::start(std::vector<std::string> parts, std::chrono::milliseconds spacing,
                       std::function<bool(const std::string&)> write)
{
    stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        done_ = false;
    }
    thread_ = std::thread([this, parts = std::move(parts), spacing, write = std::move(write)] {
        std::unique_lock lock(mutex_);
        for (std::size_t i = 0; i < parts.size() && !stopping_; ++i) {
            if (i > 0 && changed_.wait_for(lock, spacing, [this] { return stopping_; }))
                break;
            lock.unlock();
            const bool written = write(parts[i]);
            lock.lock();
            if (!written)
                break;
        }
        done_ = true;
        changed_.notify_all();
    });
}

void PacedSends::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool PacedSends::waitForDone(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return done_; });
}

} // namespace devices
