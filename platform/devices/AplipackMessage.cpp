#include "AplipackMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace devices {

namespace {

bool alphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool printable(char c)
{
    return c >= ' ' && c <= '~';
}

} // namespace

std::string aplipackMessage(const AplipackBox& box)
{
    if (box.preLabelId.size() != 7 || !std::all_of(box.preLabelId.begin(), box.preLabelId.end(), alphanumeric))
        throw std::invalid_argument("pre-label id: expected 7 letters or digits, got \"" + box.preLabelId + "\"");
    if (box.productCode > 999999)
        throw std::invalid_argument("product code: expected at most 6 digits, got " + std::to_string(box.productCode));
    if (box.pieceField.size() != 3 || !std::all_of(box.pieceField.begin(), box.pieceField.end(), printable))
        throw std::invalid_argument("piece field: expected 3 printable characters, got \"" + box.pieceField + "\"");
    const double hundredths = std::round(box.weightKg * 100);
    if (!std::isfinite(box.weightKg) || hundredths < 0 || hundredths > 9999 ||
        std::abs(box.weightKg * 100 - hundredths) > 1e-6)
        throw std::invalid_argument("weight: expected 0.00 to 99.99 kg in hundredths, got " +
                                    std::to_string(box.weightKg));
    char text[32];
    std::snprintf(text, sizeof text, "X1%s#%06u%s %05.2f", box.preLabelId.c_str(), box.productCode,
                  box.pieceField.c_str(), hundredths / 100);
    return text;
}

std::string aplipackNoReadMessage()
{
    return "X1NO LEIDO";
}

} // namespace devices
