#pragma once
// A pseudo-terminal pair standing in for a serial cable: the simulator writes on the master side,
// the station opens the slave device (/dev/pts/N) as its serial port. The slave is put in raw
// mode and kept open here, so what the simulator writes waits in the line until the station
// reads it, and nothing is echoed back.
#include <string>

namespace devices {

class PseudoTerminal {
public:
    // Throws std::system_error when no pseudo-terminal can be opened.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& devicePath() const { return path_; }
    bool isOpen() const { return master_ >= 0; }

    // Writes what fits without blocking; false when not all of it was written (nobody reads
    // the line and it is full, or the terminal is closed).
    bool write(const std::string& data);
    // Reads and drops what the station wrote to the device.
    void drain();
    // Unplugs the cable: the device disappears once the station lets go of it.
    void close();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace devices
