#pragma once
// Noise a conveyor controller may put on its link instead of a message: binary bytes, or a
// message cut short.
#include <string>
#include <string_view>

namespace devices {

enum class Garbage { Binary, Short };

// What the fault sends; Short keeps the first half of the message it would have sent.
std::string garbage(Garbage kind, std::string_view message);

} // namespace devices
