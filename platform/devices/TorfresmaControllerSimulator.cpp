#include "TorfresmaControllerSimulator.h"

#include "LoopbackConnection.h"
#include "Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace devices {

namespace {

// The thread looks at quiet links and due attempts on this pace.
std::chrono::milliseconds pace(std::chrono::milliseconds quietGap, std::chrono::milliseconds spacing)
{
    return std::clamp(std::min(quietGap, spacing) / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(100));
}

} // namespace

TorfresmaControllerSimulator::TorfresmaControllerSimulator(std::uint16_t stationPort, ReconnectPolicy policy,
                                                           std::chrono::milliseconds quietGap)
    : port_(stationPort)
    , policy_(policy)
    , quietGap_(quietGap)
    , ticker_(pace(quietGap, policy.spacing))
{
}

TorfresmaControllerSimulator::~TorfresmaControllerSimulator()
{
    stop();
}

void TorfresmaControllerSimulator::start()
{
    if (thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        running_ = true;
    }
    nextAttempt_ = std::chrono::steady_clock::now();
    thread_ = std::thread([this] { run(); });
}

void TorfresmaControllerSimulator::stop()
{
    later_.stop();
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    for (Link& link : links_)
        close(link);
    running_ = false;
    changed_.notify_all();
}

bool TorfresmaControllerSimulator::running() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

bool TorfresmaControllerSimulator::connected() const
{
    std::lock_guard lock(mutex_);
    return links_[first].fd >= 0;
}

std::size_t TorfresmaControllerSimulator::connectionsMade() const
{
    std::lock_guard lock(mutex_);
    return connections_;
}

bool TorfresmaControllerSimulator::waitForConnections(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return connections_ >= n; });
}

bool TorfresmaControllerSimulator::waitForGiveUp(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return gaveUp_; });
}

bool TorfresmaControllerSimulator::send(const std::string& reading)
{
    return writeReading(reading, reading);
}

bool TorfresmaControllerSimulator::sendSplit(const std::string& reading, std::chrono::milliseconds pause)
{
    if (!connected())
        return false;
    const std::size_t half = reading.size() / 2;
    later_.start({reading.substr(0, half), reading.substr(half)}, pause,
                 [this, reading](const std::string& part) { return writeReading(part, reading); });
    return true;
}

bool TorfresmaControllerSimulator::sendPaced(std::vector<std::string> readings, std::chrono::milliseconds interval)
{
    if (!connected())
        return false;
    later_.start(std::move(readings), interval, [this](const std::string& reading) { return writeReading(reading, reading); });
    return true;
}

bool TorfresmaControllerSimulator::waitForLaterSends(std::chrono::milliseconds timeout)
{
    return later_.waitForDone(timeout);
}

bool TorfresmaControllerSimulator::writeReading(const std::string& bytes, const std::string& reading)
{
    std::lock_guard lock(mutex_);
    if (!write(bytes))
        return false;
    lastSent_ = reading;
    return true;
}

std::optional<std::string> TorfresmaControllerSimulator::nextReply(std::chrono::milliseconds timeout)
{
    return nextReply(first, timeout);
}

void TorfresmaControllerSimulator::dropConnection()
{
    std::lock_guard lock(mutex_);
    // The thread sees the end of the connection, closes it and reconnects.
    if (links_[first].fd >= 0)
        ::shutdown(links_[first].fd, SHUT_RDWR);
}

void TorfresmaControllerSimulator::setSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

bool TorfresmaControllerSimulator::sendGarbage(Garbage kind)
{
    std::lock_guard lock(mutex_);
    return write(garbage(kind, lastSent_));
}

bool TorfresmaControllerSimulator::openSecondClient()
{
    {
        std::lock_guard lock(mutex_);
        if (links_[second].fd >= 0)
            return false;
    }
    const int fd = connectToLoopback(port_, policy_.spacing);
    if (fd < 0)
        return false;
    std::lock_guard lock(mutex_);
    links_[second].fd = fd;
    return true;
}

bool TorfresmaControllerSimulator::sendFromSecondClient(const std::string& reading)
{
    std::lock_guard lock(mutex_);
    return write(reading, second);
}

std::optional<std::string> TorfresmaControllerSimulator::nextSecondClientReply(std::chrono::milliseconds timeout)
{
    return nextReply(second, timeout);
}

std::optional<std::string> TorfresmaControllerSimulator::nextReply(std::size_t link, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    std::deque<std::string>& replies = links_[link].replies;
    if (!changed_.wait_for(lock, timeout, [&] { return !replies.empty(); }))
        return std::nullopt;
    std::string reply = std::move(replies.front());
    replies.pop_front();
    return reply;
}

void TorfresmaControllerSimulator::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        if (!connected() && std::chrono::steady_clock::now() >= nextAttempt_) {
            connect();
            if (failures_ >= policy_.attempts)
                break;
        }
        std::vector<int> fds;
        {
            std::lock_guard lock(mutex_);
            for (const Link& link : links_)
                if (link.fd >= 0)
                    fds.push_back(link.fd);
        }
        ticker_.wait(fds, readable);
        for (std::size_t i = 0; i < links_.size(); ++i)
            receive(i, readable);
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        for (Link& link : links_)
            if (!link.pending.empty() && now - link.lastHeard >= quietGap_)
                endReply(link);
    }
    std::lock_guard lock(mutex_);
    gaveUp_ = failures_ >= policy_.attempts;
    running_ = false;
    changed_.notify_all();
}

void TorfresmaControllerSimulator::connect()
{
    const int fd = connectToLoopback(port_, policy_.spacing);
    nextAttempt_ = std::chrono::steady_clock::now() + policy_.spacing;
    if (fd < 0) {
        ++failures_;
        return;
    }
    failures_ = 0;
    std::lock_guard lock(mutex_);
    links_[first].fd = fd;
    ++connections_;
    changed_.notify_all();
}

void TorfresmaControllerSimulator::receive(std::size_t index, const std::vector<int>& readable)
{
    char buffer[4096];
    std::lock_guard lock(mutex_);
    Link& link = links_[index];
    if (link.fd < 0 || std::find(readable.begin(), readable.end(), link.fd) == readable.end())
        return;
    const ssize_t n = ::recv(link.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
        link.pending.append(buffer, static_cast<std::size_t>(n));
        link.lastHeard = std::chrono::steady_clock::now();
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        close(link);
        // The next attempt waits the spacing, so a station that restarts has time to listen.
        if (index == first)
            nextAttempt_ = std::chrono::steady_clock::now() + policy_.spacing;
    }
}

void TorfresmaControllerSimulator::endReply(Link& link)
{
    if (link.pending.empty())
        return;
    link.replies.push_back(utf8FromWindows1252(link.pending));
    link.pending.clear();
    changed_.notify_all();
}

void TorfresmaControllerSimulator::close(Link& link)
{
    endReply(link);
    if (link.fd >= 0)
        ::close(link.fd);
    link.fd = -1;
}

bool TorfresmaControllerSimulator::write(const std::string& bytes, std::size_t index)
{
    Link& link = links_[index];
    if (link.fd < 0 || silent_)
        return false;
    endReply(link);
    return ::send(link.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

} // namespace devices
