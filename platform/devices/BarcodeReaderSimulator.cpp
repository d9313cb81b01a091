#include "BarcodeReaderSimulator.h"

#include <utility>

namespace devices {

BarcodeReaderSimulator::BarcodeReaderSimulator(std::string start, std::string end)
    : start_(std::move(start))
    , end_(std::move(end))
{
}

bool BarcodeReaderSimulator::send(const std::string& code)
{
    line_.drain();
    return line_.write(start_ + code + end_);
}

} // namespace devices
