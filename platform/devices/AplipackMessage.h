#pragma once
// The message an Aplipack conveyor controller sends for one box, by position from 1:
// 3-9 the pre-label id (7 letters or digits), 11-16 the product code (6 digits), 17-19 three
// characters of which the last two are the pieces, 21-25 the weight in kilograms with "." as
// decimal mark. The controller writes "X1" at 1-2, "#" at 10 and a space at 20, which the
// station does not read: «X1ABC1234#012345007 12.34».
#include <string>

namespace devices {

struct AplipackBox {
    std::string preLabelId;
    unsigned productCode = 0;
    std::string pieceField; // positions 17-19, e.g. "007" for 7 pieces
    double weightKg = 0;
};

// Throws std::invalid_argument naming the field that does not fit its positions: an id that is
// not 7 ASCII letters or digits, a product code above 999999, a piece field that is not 3
// printable ASCII characters, a weight outside 0.00 to 99.99 or finer than hundredths.
std::string aplipackMessage(const AplipackBox& box);

// The message of a box the controller could not read.
std::string aplipackNoReadMessage();

} // namespace devices
