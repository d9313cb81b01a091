#pragma once
// An outgoing TCP connection to a port on 127.0.0.1, as the client simulators open it.
#include <chrono>
#include <cstdint>

namespace devices {

// A connected non-blocking socket, or -1 when the connection is refused or not made in time.
int connectToLoopback(std::uint16_t port, std::chrono::milliseconds timeout);

} // namespace devices
