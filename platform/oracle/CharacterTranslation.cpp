#include "CharacterTranslation.h"

#include "TextLimits.h"
#include "Utf8Text.h"

#include <unordered_map>

namespace oracle {

std::string translateCharacters(std::string_view s, std::string_view from, std::string_view to)
{
    // Each character of from to its replacement: a character of to, or empty to drop it.
    std::unordered_map<std::string_view, std::string_view> mapping;
    for (size_t i = 0, j = 0; i < from.size();) {
        const size_t length = decodeAt(from, i).length;
        const size_t replacement = j < to.size() ? decodeAt(to, j).length : 0;
        mapping.try_emplace(from.substr(i, length), to.substr(j < to.size() ? j : to.size(), replacement));
        i += length;
        j += replacement;
    }
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t length = decodeAt(s, i).length;
        const std::string_view c = s.substr(i, length);
        const auto found = mapping.find(c);
        out.append(found == mapping.end() ? c : found->second);
        i += length;
    }
    if (out.size() > s.size())
        requireVarchar2Length(out.size());
    return out;
}

} // namespace oracle
