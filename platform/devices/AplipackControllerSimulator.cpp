#include "AplipackControllerSimulator.h"

#include "LoopbackListener.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace devices {

namespace {

// Only stop() and the sockets wake the thread; the pace itself does nothing.
constexpr std::chrono::milliseconds idle{1000};

} // namespace

AplipackControllerSimulator::AplipackControllerSimulator(std::uint16_t port, std::string terminator)
    : terminator_(std::move(terminator))
    , ticker_(idle)
{
    const LoopbackListener listener = listenOnLoopback(port);
    listener_ = listener.fd;
    port_ = listener.port;
}

AplipackControllerSimulator::~AplipackControllerSimulator()
{
    stop();
}

void AplipackControllerSimulator::start()
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
}

void AplipackControllerSimulator::stop()
{
    later_.stop();
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    closeClient();
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
}

void AplipackControllerSimulator::queueBox(const AplipackBox& box)
{
    queueMessage(aplipackMessage(box));
}

void AplipackControllerSimulator::queueMessage(std::string message)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::size_t AplipackControllerSimulator::queued() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::optional<std::string> AplipackControllerSimulator::sendNext()
{
    std::lock_guard lock(mutex_);
    if (queue_.empty() || !write(queue_.front()))
        return std::nullopt;
    last_ = queue_.front();
    queue_.pop_front();
    return last_;
}

std::optional<std::string> AplipackControllerSimulator::sendNoRead()
{
    std::lock_guard lock(mutex_);
    const std::string message = aplipackNoReadMessage();
    if (!write(message))
        return std::nullopt;
    last_ = message;
    return last_;
}

std::optional<std::string> AplipackControllerSimulator::resendLast()
{
    std::lock_guard lock(mutex_);
    if (!last_ || !write(*last_))
        return std::nullopt;
    return last_;
}

std::optional<std::string> AplipackControllerSimulator::sendJoined(std::size_t count)
{
    std::lock_guard lock(mutex_);
    if (count == 0 || queue_.size() < count)
        return std::nullopt;
    std::string joined;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        joined += queue_[i];
        bytes += queue_[i] + terminator_;
    }
    if (!sendBytes(bytes))
        return std::nullopt;
    last_ = queue_[count - 1];
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    return joined;
}

std::optional<std::string> AplipackControllerSimulator::sendSplit(std::chrono::milliseconds pause)
{
    std::string message;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty() || client_ < 0 || silent_)
            return std::nullopt;
        message = queue_.front();
        queue_.pop_front();
    }
    const std::string framed = message + terminator_;
    const std::size_t half = message.size() / 2;
    later_.start({framed.substr(0, half), framed.substr(half)}, pause,
                 [this, message](const std::string& part) { return writeLater(part, message); });
    return message;
}

std::size_t AplipackControllerSimulator::sendPaced(std::chrono::milliseconds interval)
{
    std::vector<std::string> parts;
    {
        std::lock_guard lock(mutex_);
        if (client_ < 0 || silent_)
            return 0;
        for (const std::string& message : queue_)
            parts.push_back(message + terminator_);
        queue_.clear();
    }
    const std::size_t count = parts.size();
    later_.start(std::move(parts), interval, [this](const std::string& part) {
        return writeLater(part, part.substr(0, part.size() - terminator_.size()));
    });
    return count;
}

bool AplipackControllerSimulator::waitForLaterSends(std::chrono::milliseconds timeout)
{
    return later_.waitForDone(timeout);
}

void AplipackControllerSimulator::dropConnection()
{
    std::lock_guard lock(mutex_);
    // The thread sees the end of the connection and closes it; it owns every close while running.
    if (client_ >= 0)
        ::shutdown(client_, SHUT_RDWR);
}

void AplipackControllerSimulator::setSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

std::optional<std::string> AplipackControllerSimulator::sendGarbage(Garbage kind)
{
    std::lock_guard lock(mutex_);
    const std::string model = !queue_.empty() ? queue_.front() : last_ ? *last_ : aplipackNoReadMessage();
    const std::string noise = garbage(kind, model);
    // Noise has no terminator: a controller that sends it is not framing anything.
    if (!sendBytes(noise))
        return std::nullopt;
    return noise;
}

bool AplipackControllerSimulator::clientConnected() const
{
    std::lock_guard lock(mutex_);
    return client_ >= 0;
}

std::size_t AplipackControllerSimulator::connectionsAccepted() const
{
    std::lock_guard lock(mutex_);
    return accepted_;
}

bool AplipackControllerSimulator::waitForConnections(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return accepted_ >= n; });
}

bool AplipackControllerSimulator::waitForNoClient(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return client_ < 0; });
}

void AplipackControllerSimulator::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        std::vector<int> fds{listener_};
        {
            std::lock_guard lock(mutex_);
            if (client_ >= 0)
                fds.push_back(client_);
        }
        ticker_.wait(fds, readable);
        for (int fd : readable) {
            if (fd == listener_)
                accept();
            else
                receive();
        }
    }
}

void AplipackControllerSimulator::accept()
{
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    {
        std::lock_guard lock(mutex_);
        closeClient();
        client_ = fd;
        ++accepted_;
    }
    changed_.notify_all();
}

void AplipackControllerSimulator::receive()
{
    // The station has nothing to say to the controller; only the end of its connection matters.
    char buffer[256];
    std::lock_guard lock(mutex_);
    const ssize_t n = ::recv(client_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        closeClient();
        changed_.notify_all();
    }
}

void AplipackControllerSimulator::closeClient()
{
    if (client_ >= 0)
        ::close(client_);
    client_ = -1;
}

bool AplipackControllerSimulator::write(const std::string& message)
{
    return sendBytes(message + terminator_);
}

bool AplipackControllerSimulator::sendBytes(const std::string& bytes)
{
    if (client_ < 0 || silent_)
        return false;
    return ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool AplipackControllerSimulator::writeLater(const std::string& bytes, const std::string& message)
{
    std::lock_guard lock(mutex_);
    if (!sendBytes(bytes))
        return false;
    last_ = message;
    return true;
}

} // namespace devices
