#pragma once
// A listening TCP socket on 127.0.0.1, non-blocking, as the network simulators open it.
#include <cstdint>

namespace devices {

struct LoopbackListener {
    int fd;
    std::uint16_t port;
};

// Port 0 picks a free port. Throws std::system_error when it cannot listen.
LoopbackListener listenOnLoopback(std::uint16_t port);

} // namespace devices
