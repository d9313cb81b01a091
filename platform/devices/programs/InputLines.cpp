#include "InputLines.h"

#include <unistd.h>
#include <vector>

namespace devices {

void readInputLines(Ticker& ticker, const std::function<void(const std::string&)>& onLine)
{
    std::string buffered;
    std::vector<int> readable;
    while (!ticker.stopped()) {
        // Waiting in the ticker instead of in read() lets stop() end the thread mid-line.
        ticker.wait({STDIN_FILENO}, readable);
        if (readable.empty())
            continue;
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0)
            return;
        buffered.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t end; (end = buffered.find('\n')) != std::string::npos; buffered.erase(0, end + 1)) {
            std::string line = buffered.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            onLine(line);
        }
    }
}

} // namespace devices
