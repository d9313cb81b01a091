#include "TorfresmaReading.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

namespace devices {

namespace {

void requirePrintable(char c, const char* field)
{
    if (c < ' ' || c > '~')
        throw std::invalid_argument(std::string(field) + ": expected one printable ASCII character");
}

} // namespace

std::string torfresmaReading(const TorfresmaBox& box)
{
    if (box.productCode > 999'999'999)
        throw std::invalid_argument("product code: expected at most 9 digits, got " + std::to_string(box.productCode));
    if (box.preLabelId > 9'999'999'999)
        throw std::invalid_argument("pre-label id: expected at most 10 digits, got " + std::to_string(box.preLabelId));
    if (box.pieces > 99)
        throw std::invalid_argument("pieces: expected at most 2 digits, got " + std::to_string(box.pieces));
    requirePrintable(box.temperature, "temperature");
    requirePrintable(box.lineType, "line type");
    char text[64];
    std::snprintf(text, sizeof text, "%09" PRIu64 "%010" PRIu64 "%c%c0%02u0%" PRIu64 "g", box.productCode,
                  box.preLabelId, box.temperature, box.lineType, box.pieces, box.grams);
    return text;
}

} // namespace devices
