#include "ControllerGarbage.h"

namespace devices {

std::string garbage(Garbage kind, std::string_view message)
{
    if (kind == Garbage::Short)
        return std::string(message.substr(0, message.size() / 2));
    // NUL, control and high bytes, none of them a digit or letter the station could take for data.
    return std::string("\x00\x01\x1b\x7f\x80\x9d\xfe\xff", 8);
}

} // namespace devices
