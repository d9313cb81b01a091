/*
 * Loads a text file of tag names and register numbers into a list and looks names up in it. load
 * strips comments and blanks, checks each line and asks find whether the name is already there, so
 * a loaded map holds each name once, whatever its letter case. Entries keep the order of the file,
 * and find scans them from the front. tagMapPath only chooses the path; it does not check that the
 * file exists.
 */
#include "TagMap.h"

#include "WTClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <stdexcept>

namespace wtclient {

namespace {

std::string trimmed(const std::string& text)
{
    // isspace is undefined for negative values, so each character is taken as unsigned.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // In text made only of blanks, first is the end and last the beginning; the comparison keeps
    // that reversed range from being copied.
    return first < last ? std::string(first, last) : std::string();
}

bool sameName(const std::string& a, const std::string& b)
{
    // Given both ends, std::equal also compares lengths, so "Pump" does not match "Pump1".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::optional<std::uint16_t> registerNumber(const std::string& text)
{
    std::uint16_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing straight into 16 bits makes from_chars report 65536 as out of range. "12a" stops
    // before the end and is refused too.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

TagMap TagMap::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read the tag map " + path);
    TagMap map;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Without a "#", find gives npos and the whole line is kept. Trimming also removes the
        // carriage return of a file with Windows line ends.
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty())
            continue;
        const auto where = [&] { return path + ":" + std::to_string(number) + ": "; };
        // The first "=" divides the line, so "A=B=5" is refused: "B=5" is not a number.
        const auto equals = content.find('=');
        if (equals == std::string::npos)
            throw std::runtime_error(where() + "expected TagName=register");
        const std::string name = trimmed(content.substr(0, equals));
        const auto reg = registerNumber(trimmed(content.substr(equals + 1)));
        if (name.empty() || name.size() > WTCLIENT_NAME_MAX)
            throw std::runtime_error(where() + "a tag name has 1 to 99 characters");
        if (!reg)
            throw std::runtime_error(where() + "the register is a whole number from 0 to 65535");
        if (map.find(name))
            throw std::runtime_error(where() + "tag " + name + " is already mapped");
        map.tags_.push_back({name, *reg});
    }
    return map;
}

std::optional<std::uint16_t> TagMap::find(const std::string& name) const
{
    for (const Tag& tag : tags_)
        if (sameName(tag.name, name))
            return tag.reg;
    return std::nullopt;
}

std::string tagMapPath()
{
    if (const char* file = std::getenv("PA_PLC_TAGS_FILE"); file && *file)
        return file;
    // dladdr finds the file that holds this function's own code: "/opt/plc/libWTClient.so" leads
    // to "/opt/plc/WTClient.tags". A path without a slash gives a name relative to the working
    // directory.
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&tagMapPath), &library) == 0 || !library.dli_fname)
        return "WTClient.tags";
    const std::string self = library.dli_fname;
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "WTClient.tags";
}

} // namespace wtclient
