#include "PseudoTerminal.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace devices {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void addFlags(int fd, int fdFlags, int statusFlags)
{
    if (fdFlags && fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | fdFlags) < 0)
        fail("fcntl");
    if (statusFlags && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags) < 0)
        fail("fcntl");
}

} // namespace

PseudoTerminal::PseudoTerminal()
{
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) < 0)
        fail("openpty");
    path_ = name;
    try {
        termios raw{};
        if (tcgetattr(slave_, &raw) < 0)
            fail("tcgetattr");
        cfmakeraw(&raw);
        if (tcsetattr(slave_, TCSANOW, &raw) < 0)
            fail("tcsetattr");
        addFlags(master_, FD_CLOEXEC, O_NONBLOCK);
        addFlags(slave_, FD_CLOEXEC, 0);
    } catch (...) {
        close();
        throw;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::write(const std::string& data)
{
    std::size_t written = 0;
    while (master_ >= 0 && written < data.size()) {
        const ssize_t n = ::write(master_, data.data() + written, data.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return false;
    }
    return master_ >= 0;
}

void PseudoTerminal::drain()
{
    char buffer[512];
    while (master_ >= 0 && ::read(master_, buffer, sizeof buffer) > 0) {
    }
}

void PseudoTerminal::close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

} // namespace devices
