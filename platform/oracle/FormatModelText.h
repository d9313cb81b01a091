#pragma once
// ASCII text helpers shared by the number and date format models. ASCII only, whatever the
// process locale: models and separators are ASCII.
#include <algorithm>
#include <string_view>

namespace oracle::model_text {

inline constexpr std::string_view kBlanks = " \t\r\n";

inline char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool isAsciiAlphanumeric(char c)
{
    return isDigit(c) || (upper(c) >= 'A' && upper(c) <= 'Z');
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return upper(a) == upper(b); });
}

inline std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace oracle::model_text
