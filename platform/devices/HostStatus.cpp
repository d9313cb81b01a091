#include "HostStatus.h"

namespace devices {

namespace {

std::string framed(const std::string& fields)
{
    return "\x02" + fields + "\x03\r\n";
}

char flag(bool on)
{
    return on ? '1' : '0';
}

} // namespace

std::string hostStatus(const PrinterFlags& flags)
{
    // 030: 9600 baud, 8 data bits, 1 stop bit, no parity, Xon/Xoff; 1218-dot labels, nothing queued.
    const std::string first = std::string("030,") + flag(flags.paperOut) + ',' + flag(flags.paused)
                              + ",1218,000,0,0,0,000,0,0,0";
    // Direct thermal, tear-off, no label waiting, none left in a batch, format while printing.
    const std::string second = std::string("000,0,") + flag(flags.headOpen) + ",0,0,2,0,0,00000000,1,000";
    return framed(first) + framed(second) + framed("1234,0");
}

} // namespace devices
