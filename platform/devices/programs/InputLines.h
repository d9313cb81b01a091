#pragma once
// Commands typed to a simulator program, one per line of standard input, read on a thread the
// program can stop.
#include "Ticker.h"

#include <functional>
#include <string>

namespace devices {

// Calls onLine with each line, without its line end, until the input ends or ticker stops.
void readInputLines(Ticker& ticker, const std::function<void(const std::string&)>& onLine);

} // namespace devices
