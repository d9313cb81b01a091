#include "TextLimits.h"

#include "Error.h"
#include "Utf8Text.h"

namespace oracle {

void requireVarchar2Length(size_t bytes)
{
    if (bytes > kMaxVarchar2Bytes)
        throw Error(1489, "result of string concatenation is too long");
}

size_t varchar2Prefix(std::string_view s)
{
    size_t end = 0;
    while (end < s.size()) {
        const size_t next = end + decodeAt(s, end).length;
        if (next > kMaxVarchar2Bytes)
            break;
        end = next;
    }
    return end;
}

} // namespace oracle
