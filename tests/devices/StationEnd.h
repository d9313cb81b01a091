#pragma once
// The station's end of a loopback connection in the controller tests: a connected socket whose
// every wait gives up after a limit, so a test that goes wrong fails instead of hanging.
#include <algorithm>
#include <chrono>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace estacao {

constexpr std::chrono::milliseconds limite{5000};

class StationEnd {
public:
    explicit StationEnd(int fd) : fd_(fd) {}
    ~StationEnd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StationEnd(const StationEnd&) = delete;
    StationEnd& operator=(const StationEnd&) = delete;

    bool valid() const { return fd_ >= 0; }
    void close()
    {
        ::close(fd_);
        fd_ = -1;
    }

    bool send(std::string_view bytes)
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Bytes until n have come, the other end closes or the limit passes.
    std::string receive(std::size_t n)
    {
        std::string received;
        while (received.size() < n && readable()) {
            char buffer[256];
            const ssize_t got = ::recv(fd_, buffer, std::min(sizeof buffer, n - received.size()), MSG_DONTWAIT);
            if (got <= 0) {
                closedByPeer_ = got == 0;
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    // True once the other end has closed the connection; what came before is dropped.
    bool waitForClose()
    {
        while (!closedByPeer_ && readable())
            receive(4096);
        return closedByPeer_;
    }

private:
    bool readable()
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(limite.count())) == 1;
    }

    int fd_;
    bool closedByPeer_ = false;
};

// The next connection on a listening socket, within the limit; -1 when none comes.
inline int acceptWithin(int listener)
{
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limite.count())) != 1)
        return -1;
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

} // namespace estacao
