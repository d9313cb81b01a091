#pragma once
// Windows-1252, the 8-bit code page the station writes its controller replies in, to and from
// UTF-8.
#include <string>
#include <string_view>

namespace devices {

// Throws std::invalid_argument for malformed UTF-8 or a character the code page lacks.
std::string windows1252FromUtf8(std::string_view utf8);
// Every byte decodes; the five bytes the code page leaves undefined become U+0081, U+008D,
// U+008F, U+0090 and U+009D, as Windows decodes them.
std::string utf8FromWindows1252(std::string_view bytes);

} // namespace devices
