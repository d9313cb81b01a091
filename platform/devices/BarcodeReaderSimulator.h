#pragma once
// A barcode reader on a serial line: each code read is written at once to a pseudo-terminal,
// framed by the reader's start and end strings. Pre-label codes are 25 characters; any other
// text is sent as given, as a misread label would be.
#include "PseudoTerminal.h"

#include <string>

namespace devices {

class BarcodeReaderSimulator {
public:
    explicit BarcodeReaderSimulator(std::string start = {}, std::string end = "\r");

    const std::string& devicePath() const { return line_.devicePath(); }

    // False when the line is closed or full.
    bool send(const std::string& code);
    // Unplugs the reader.
    void close() { line_.close(); }

private:
    PseudoTerminal line_;
    std::string start_;
    std::string end_;
};

} // namespace devices
