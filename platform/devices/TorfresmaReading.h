#pragma once
// The text a Torfresma conveyor controller sends for one box: the station's reading string, by
// position from 1: 1-9 product code, 10-19 pre-label id, 20 temperature, 21 line type,
// 23-24 pieces, 26 on the weight in grams followed by "g". Positions 22 and 25 are not read;
// the controller writes "0" there: "0001000010000010101R10050" + "12500g".
#include <cstdint>
#include <string>

namespace devices {

struct TorfresmaBox {
    std::uint64_t productCode = 0;
    std::uint64_t preLabelId = 0;
    char temperature = 'R';
    char lineType = '1';
    unsigned pieces = 0;
    std::uint64_t grams = 0;
};

// Throws std::invalid_argument naming the field that does not fit: a product code above 9
// digits, a pre-label id above 10, pieces above 99, a temperature or line type that is not a
// printable ASCII character.
std::string torfresmaReading(const TorfresmaBox& box);

} // namespace devices
