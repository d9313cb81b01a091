#include "VirtualLabelPrinter.h"

#include "LoopbackListener.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace devices {

namespace {

// Idle connections are looked at on this pace; it bounds how late a timeout is noticed.
constexpr std::chrono::milliseconds idleCheck{50};

std::string jobFileName(std::size_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "job-%04zu.zpl", number);
    return name;
}

// True when the data is nothing but status requests.
bool onlyStatusQueries(std::string_view data)
{
    if (data.empty())
        return false;
    while (data.starts_with(hostStatusRequest))
        data.remove_prefix(hostStatusRequest.size());
    return data.empty();
}

} // namespace

VirtualLabelPrinter::VirtualLabelPrinter(std::filesystem::path folder, PrinterLimits limits, std::uint16_t port)
    : folder_(std::move(folder))
    , limits_(limits)
    , ticker_(idleCheck)
{
    std::filesystem::create_directories(folder_);
    const LoopbackListener listener = listenOnLoopback(port);
    listener_ = listener.fd;
    port_ = listener.port;
}

VirtualLabelPrinter::~VirtualLabelPrinter()
{
    stop();
    closeListener();
}

void VirtualLabelPrinter::onJob(std::function<void(const PrintedJob&)> callback)
{
    std::lock_guard lock(mutex_);
    onJob_ = std::move(callback);
}

void VirtualLabelPrinter::setFlags(const PrinterFlags& flags)
{
    std::lock_guard lock(mutex_);
    flags_ = flags;
}

void VirtualLabelPrinter::start()
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
}

void VirtualLabelPrinter::stop()
{
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
}

std::vector<PrintedJob> VirtualLabelPrinter::jobs() const
{
    std::lock_guard lock(mutex_);
    return jobs_;
}

bool VirtualLabelPrinter::waitForJobs(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return jobAdded_.wait_for(lock, timeout, [&] { return jobs_.size() >= n; });
}

void VirtualLabelPrinter::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        std::vector<int> fds{listener_};
        for (const Connection& c : connections_)
            fds.push_back(c.fd);
        ticker_.wait(fds, readable);
        if (std::find(readable.begin(), readable.end(), listener_) != readable.end())
            accept();
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = connections_.size(); i-- > 0;) {
            Connection& c = connections_[i];
            const bool heard = std::find(readable.begin(), readable.end(), c.fd) != readable.end();
            const bool open = heard ? receive(c) : now - c.lastHeard < limits_.idleTimeout;
            if (open)
                continue;
            finish(c);
            connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // What arrived before stop() is still a job.
    for (Connection& c : connections_)
        finish(c);
    connections_.clear();
    closeListener();
}

void VirtualLabelPrinter::accept()
{
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0)
        connections_.push_back({fd, {}, false, false, std::chrono::steady_clock::now()});
}

bool VirtualLabelPrinter::receive(Connection& c)
{
    char buffer[64 * 1024];
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    if (n == 0)
        return false;
    c.lastHeard = std::chrono::steady_clock::now();
    const std::size_t room = limits_.maxJobBytes - c.data.size();
    const std::size_t kept = std::min(room, static_cast<std::size_t>(n));
    c.data.append(buffer, kept);
    c.cut = c.cut || kept < static_cast<std::size_t>(n);
    answerStatusQuery(c);
    return true;
}

void VirtualLabelPrinter::answerStatusQuery(Connection& c)
{
    if (c.queried || c.data.size() < hostStatusRequest.size())
        return;
    c.queried = true;
    if (!c.data.starts_with(hostStatusRequest))
        return;
    PrinterFlags flags;
    {
        std::lock_guard lock(mutex_);
        flags = flags_;
    }
    const std::string answer = hostStatus(flags);
    // The answer is a few dozen bytes: it fits an empty socket buffer in one send.
    [[maybe_unused]] const ssize_t sent = ::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void VirtualLabelPrinter::finish(Connection& c)
{
    ::close(c.fd);
    if (c.data.empty() || onlyStatusQueries(c.data))
        return;
    std::function<void(const PrintedJob&)> callback;
    PrintedJob job;
    {
        std::lock_guard lock(mutex_);
        job = {jobs_.size() + 1, folder_ / jobFileName(jobs_.size() + 1), c.data.size(), c.cut};
        callback = onJob_;
    }
    std::ofstream(job.file, std::ios::binary | std::ios::trunc).write(c.data.data(),
                                                                       static_cast<std::streamsize>(c.data.size()));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(job);
    }
    jobAdded_.notify_all();
    if (callback)
        callback(job);
}

void VirtualLabelPrinter::closeListener()
{
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
}

} // namespace devices
