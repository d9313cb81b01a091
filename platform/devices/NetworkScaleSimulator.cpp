#include "NetworkScaleSimulator.h"

#include "LoopbackListener.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace devices {

NetworkScaleSimulator::NetworkScaleSimulator(ScaleFormat format, std::vector<ScaleReading> readings,
                                             ScaleFaults faults, std::chrono::milliseconds interval,
                                             std::optional<std::size_t> dropAfterFrames, std::uint16_t port)
    : stream_(std::move(format), std::move(readings), faults)
    , ticker_(interval)
    , dropAfter_(dropAfterFrames)
{
    const LoopbackListener listener = listenOnLoopback(port);
    listener_ = listener.fd;
    port_ = listener.port;
}

NetworkScaleSimulator::~NetworkScaleSimulator()
{
    stop();
    closeAll();
}

void NetworkScaleSimulator::start()
{
    if (thread_.joinable())
        return;
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void NetworkScaleSimulator::stop()
{
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void NetworkScaleSimulator::setReading(const ScaleReading& reading)
{
    std::lock_guard lock(streamMutex_);
    stream_.setReading(reading);
}

void NetworkScaleSimulator::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        std::vector<int> fds{listener_};
        for (const Client& c : clients_)
            fds.push_back(c.fd);
        const bool tick = ticker_.wait(fds, readable);
        for (int fd : readable) {
            if (fd == listener_) {
                accept();
                continue;
            }
            // A client has nothing to say to a scale: its data is dropped, its end closes it.
            char buffer[256];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                for (std::size_t i = 0; i < clients_.size(); ++i)
                    if (clients_[i].fd == fd)
                        closeClient(i);
        }
        if (!tick)
            continue;
        const ScaleStream::Step step = [this] {
            std::lock_guard lock(streamMutex_);
            return stream_.next();
        }();
        if (step.kind == ScaleStream::Step::Close)
            break;
        if (step.kind == ScaleStream::Step::Send)
            send(step.text);
    }
    closeAll();
    running_ = false;
}

void NetworkScaleSimulator::accept()
{
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    clients_.push_back({fd, 0});
    ++accepted_;
}

void NetworkScaleSimulator::send(const std::string& frame)
{
    for (std::size_t i = clients_.size(); i-- > 0;) {
        Client& c = clients_[i];
        if (::send(c.fd, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
            // A client that does not keep up misses frames; one that is gone is closed.
            if (errno != EAGAIN)
                closeClient(i);
            continue;
        }
        ++sent_;
        if (dropAfter_ && ++c.frames >= *dropAfter_) {
            closeClient(i);
            ++dropped_;
        }
    }
}

void NetworkScaleSimulator::closeClient(std::size_t index)
{
    ::close(clients_[index].fd);
    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
}

void NetworkScaleSimulator::closeAll()
{
    for (const Client& c : clients_)
        ::close(c.fd);
    clients_.clear();
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
}

} // namespace devices
