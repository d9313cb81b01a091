#pragma once
// Loopback ends for the network channel's failures: a port where nothing listens, and a
// listener that takes connections and never reads from them.
#include "LoopbackListener.h"

#include <chrono>
#include <cstdint>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A port that was free a moment ago: bound, then released.
inline std::uint16_t PortaSemOuvinte()
{
    const devices::LoopbackListener ouvinte = devices::listenOnLoopback(0);
    ::close(ouvinte.fd);
    return ouvinte.port;
}

class OuvinteQueNaoLe {
public:
    // bufferRecepcao: the receive buffer of the connections it takes, 0 for the system's.
    explicit OuvinteQueNaoLe(int bufferRecepcao = 0) : ouvinte_(devices::listenOnLoopback(0))
    {
        if (bufferRecepcao > 0)
            ::setsockopt(ouvinte_.fd, SOL_SOCKET, SO_RCVBUF, &bufferRecepcao, sizeof bufferRecepcao);
    }
    ~OuvinteQueNaoLe()
    {
        if (conexao_ >= 0)
            ::close(conexao_);
        ::close(ouvinte_.fd);
    }
    OuvinteQueNaoLe(const OuvinteQueNaoLe&) = delete;
    OuvinteQueNaoLe& operator=(const OuvinteQueNaoLe&) = delete;

    std::uint16_t porta() const { return ouvinte_.port; }

    // Takes the connection already made to it; false when none came within a few seconds.
    bool aceitar()
    {
        pollfd p{ouvinte_.fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        conexao_ = ::accept(ouvinte_.fd, nullptr, nullptr);
        return conexao_ >= 0;
    }

private:
    devices::LoopbackListener ouvinte_;
    int conexao_ = -1;
};
