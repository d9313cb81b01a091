#include "Utf8Text.h"

namespace oracle {

namespace {

// Capitals first..last whose small letters lie `distance` code points above.
struct CaseRange {
    char32_t first, last, distance;
};
constexpr CaseRange kCaseRanges[] = {
    {U'A', U'Z', 32},     {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},   {0x391, 0x3A1, 32},
    {0x3A3, 0x3AB, 32},   {0x410, 0x42F, 32}, {0x400, 0x40F, 80},
};

bool isWordCharacter(char32_t c)
{
    return c < 0x80 ? isAsciiLetter(c) || (c >= U'0' && c <= U'9') : c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

} // namespace

bool isAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

Utf8Char decodeAt(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return {lead, 1, true};
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > s.size())
        return {lead, 1, false};
    char32_t code = lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {lead, 1, false};
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {lead, 1, false};
    return {code, length, true};
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t advanceChars(std::string_view s, size_t from, long long count)
{
    for (; count > 0 && from < s.size(); --count)
        from += decodeAt(s, from).length;
    return from;
}

long long countChars(std::string_view s)
{
    long long count = 0;
    for (size_t i = 0; i < s.size(); i += decodeAt(s, i).length)
        ++count;
    return count;
}

bool startsCharacter(std::string_view s, size_t i)
{
    for (size_t back = 1; back <= 3 && back <= i; ++back) {
        if ((static_cast<unsigned char>(s[i - back]) & 0xC0) != 0x80) {
            const Utf8Char c = decodeAt(s, i - back);
            return !(c.valid && c.length > back);
        }
    }
    return true;
}

char32_t changeCase(char32_t c, bool toUpper)
{
    for (const CaseRange& r : kCaseRanges) {
        if (!toUpper && c >= r.first && c <= r.last)
            return c + r.distance;
        if (toUpper && c >= r.first + r.distance && c <= r.last + r.distance)
            return c - r.distance;
    }
    if (c == 0xFF || c == 0x178)
        return toUpper ? 0x178 : 0xFF;
    if (c == 0x3C2) // final sigma
        return toUpper ? 0x3A3 : c;
    if (c == 0x130 || c == 0x131) // dotted capital I, dotless small i
        return toUpper ? (c == 0x131 ? U'I' : c) : (c == 0x130 ? U'i' : c);
    if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149) {
        // Latin Extended-A alternates capital and small letter; the capital is odd in two runs.
        const bool capitalIsOdd = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        const bool capital = (c % 2 == 1) == capitalIsOdd;
        if (capital != toUpper)
            return capital ? c + 1 : c - 1;
    }
    return c;
}

std::string mapCase(std::string_view s, CaseMode mode)
{
    std::string out;
    out.reserve(s.size());
    bool wordStart = true;
    for (size_t i = 0; i < s.size();) {
        const Utf8Char c = decodeAt(s, i);
        if (c.valid)
            appendUtf8(out, changeCase(c.code, mode == CaseMode::Upper || (mode == CaseMode::Initial && wordStart)));
        else
            out += s[i];
        wordStart = !(c.valid && isWordCharacter(c.code));
        i += c.length;
    }
    return out;
}

} // namespace oracle
