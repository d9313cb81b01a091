// The serial scale on a real pseudo-terminal: a new reading given while it runs replaces what it
// repeats from the next string on, and the old sequence never comes back.
#include "SerialScaleSimulator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The station's end of the line, read string by string (each ends with the format's "\r").
class Terminal {
public:
    explicit Terminal(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {}
    ~Terminal()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool open() const { return fd_ >= 0; }

    // The next whole string without its end; empty when none came within the time.
    std::string next(std::chrono::milliseconds limit = 5000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (const auto end = pending_.find('\r'); end != std::string::npos) {
                std::string text = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return text;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left <= 0ms)
                return {};
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Reads until the string arrives; false when it did not within a bounded number of strings.
    bool waitFor(const std::string& text)
    {
        for (int i = 0; i < 500; ++i) {
            const std::string s = next();
            if (s.empty())
                return false;
            if (s == text)
                return true;
        }
        return false;
    }

private:
    int fd_ = -1;
    std::string pending_;
};

TEST(SerialScaleSimulator, novaLeituraComOSimuladorRodandoSubstituiOPesoRepetido)
{
    // The first weight would be repeated for hours and the second come after it.
    devices::SerialScaleSimulator balanca(devices::ScaleFormat{}, {{1.0, true, 1'000'000}, {3.0, true, 1}}, {}, 5ms);
    Terminal linha(balanca.devicePath());
    ASSERT_TRUE(linha.open()) << balanca.devicePath();
    balanca.start();
    ASSERT_TRUE(linha.waitFor("\x02  S 001000"));

    balanca.setReading({12.5, true, 1});

    ASSERT_TRUE(linha.waitFor("\x02  S 012500"));
    std::vector<std::string> seguintes;
    for (int i = 0; i < 20; ++i)
        seguintes.push_back(linha.next());
    for (const std::string& s : seguintes)
        EXPECT_EQ(s, "\x02  S 012500");
}

} // namespace
