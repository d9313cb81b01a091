#include "Ticker.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace devices {

Ticker::Ticker(std::chrono::milliseconds interval)
    : interval_(interval)
    , next_(std::chrono::steady_clock::now())
    , event_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (event_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

Ticker::~Ticker()
{
    ::close(event_);
}

void Ticker::stop()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(event_, &one, sizeof one);
}

bool Ticker::stopped() const
{
    pollfd p{event_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool Ticker::wait(const std::vector<int>& fds, std::vector<int>& readable)
{
    readable.clear();
    std::vector<pollfd> polled{{event_, POLLIN, 0}};
    for (int fd : fds)
        polled.push_back({fd, POLLIN, 0});
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_ - std::chrono::steady_clock::now());
    const int timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
    if (polled[0].revents)
        return false;
    for (std::size_t i = 1; i < polled.size(); ++i)
        if (polled[i].revents)
            readable.push_back(polled[i].fd);
    if (!readable.empty() || std::chrono::steady_clock::now() < next_)
        return false;
    // A simulator that fell behind starts a fresh pace rather than sending a burst.
    next_ += interval_;
    if (const auto now = std::chrono::steady_clock::now(); next_ < now)
        next_ = now + interval_;
    return true;
}

} // namespace devices
