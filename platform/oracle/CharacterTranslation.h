#pragma once
// TRANSLATE(expr, from_string, to_string): each character of expr found in from_string becomes
// the character at the same position of to_string, or is dropped when to_string is shorter.
#include <string>
#include <string_view>

namespace oracle {

// Characters count as Utf8Text decodes them; the first occurrence in from wins.
// ORA-01489 when the result grows past the VARCHAR2 limit.
std::string translateCharacters(std::string_view s, std::string_view from, std::string_view to);

} // namespace oracle
