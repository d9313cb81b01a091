#pragma once
// UTF-8 text as Oracle's character functions see it. Positions and lengths count characters;
// a malformed byte counts as one character.
#include <cstddef>
#include <string>
#include <string_view>

namespace oracle {

struct Utf8Char {
    char32_t code;
    size_t length;
    bool valid;
};

bool isAsciiLetter(char32_t c);

// The character starting at byte i; an invalid sequence decodes as its lead byte alone.
Utf8Char decodeAt(std::string_view s, size_t i);
void appendUtf8(std::string& out, char32_t c);
// Byte offset `count` characters after `from`, or the end of s.
size_t advanceChars(std::string_view s, size_t from, long long count);
long long countChars(std::string_view s);
// Whether byte i begins a character rather than continuing the one before it.
bool startsCharacter(std::string_view s, size_t i);

// Simple case mapping of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters.
char32_t changeCase(char32_t c, bool toUpper);

enum class CaseMode { Upper, Lower, Initial };

// UPPER, LOWER and INITCAP. Initial: each word's first character in upper case, the rest in
// lower case; words are runs of letters and digits.
std::string mapCase(std::string_view s, CaseMode mode);

} // namespace oracle
