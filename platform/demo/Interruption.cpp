#include "Interruption.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interruptedFlag = 0;

void onSignal(int)
{
    interruptedFlag = 1;
}

} // namespace

void catchInterruption()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interrupted()
{
    return interruptedFlag != 0;
}
