#pragma once
// Oracle's limit on text built in SQL: a VARCHAR2 holds at most 4000 bytes (MAX_STRING_SIZE =
// STANDARD). || and CONCAT, REPLACE and TRANSLATE raise ORA-01489 past it; LPAD and RPAD
// return what fits. Checked before a result is built, so no query can grow text without bound.
#include <cstddef>
#include <string_view>

namespace oracle {

constexpr size_t kMaxVarchar2Bytes = 4000;

// ORA-01489 when a result of `bytes` bytes would pass the limit.
void requireVarchar2Length(size_t bytes);

// Bytes of the longest start of s that fits the limit without splitting a character.
size_t varchar2Prefix(std::string_view s);

} // namespace oracle
