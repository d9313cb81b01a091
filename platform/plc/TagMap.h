#pragma once
// The PLC's tag names and the holding register each one stands for, as the map file lists them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wtclient {

class TagMap {
public:
    struct Tag {
        std::string name;
        std::uint16_t reg;
    };

    // Reads "TagName=register" lines; "#" starts a comment. Throws std::runtime_error naming
    // the file (and the line) when it cannot be read or a line is not such a pair.
    static TagMap load(const std::string& path);

    const std::vector<Tag>& tags() const { return tags_; }
    // Names are compared without regard to ASCII letter case.
    std::optional<std::uint16_t> find(const std::string& name) const;

private:
    std::vector<Tag> tags_;
};

// The map file: PA_PLC_TAGS_FILE when set, else WTClient.tags beside this library.
std::string tagMapPath();

} // namespace wtclient
