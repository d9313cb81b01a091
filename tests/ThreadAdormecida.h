#pragma once
// Waits for another thread to fall asleep in the kernel: a test that a call waits (for a lock, for
// a transaction) sees the calling thread asleep in it before checking that the call has not
// finished, so the check cannot pass only because the thread had not got that far yet.
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

// True once the thread whose id it publishes in `thread` (gettid()) sleeps; false when `done`
// says its call finished first, or after 10 s.
template <typename Done>
bool aguardarThreadAdormecida(const std::atomic<pid_t>& thread, Done done)
{
    using namespace std::chrono_literals;
    const auto limite = std::chrono::steady_clock::now() + 10s;
    for (; !done() && std::chrono::steady_clock::now() < limite; std::this_thread::sleep_for(1ms)) {
        if (thread == 0)
            continue;
        std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
        const std::string texto{std::istreambuf_iterator<char>(stat), {}};
        // "tid (name) S ...": the state follows the name, which may hold spaces and parentheses.
        const auto fimNome = texto.rfind(')');
        if (fimNome != std::string::npos && fimNome + 2 < texto.size() && texto[fimNome + 2] == 'S')
            return true;
    }
    return false;
}
