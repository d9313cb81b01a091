// What the conveyor controller simulators put on the wire: the Aplipack box message and the
// Torfresma reading string by position, values that do not fit refused by name, and the
// Windows-1252 text of the station's replies.
#include "AplipackMessage.h"
#include "ControllerGarbage.h"
#include "TorfresmaReading.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using devices::AplipackBox;
using devices::TorfresmaBox;

struct AplipackCase {
    const char* name;
    AplipackBox box;
    std::string message;
};

TEST(AplipackMessage, placesEachFieldAtItsPositions)
{
    const std::vector<AplipackCase> cases{
        // The controller's own example: id at 3-9, product at 11-16, 007 at 17-19, weight at 21-25.
        {"example", {"ABC1234", 12345, "007", 12.34}, "X1ABC1234#012345007 12.34"},
        {"smallest values", {"0000000", 0, "000", 0}, "X10000000#000000000 00.00"},
        {"largest values", {"zzzzzzz", 999999, "099", 99.99}, "X1zzzzzzz#999999099 99.99"},
        // A weight below 10 kg keeps the decimal mark at position 23.
        {"one decimal", {"A1B2C3D", 7, " 12", 5.5}, "X1A1B2C3D#000007 12 05.50"},
    };
    for (const AplipackCase& c : cases) {
        const std::string message = devices::aplipackMessage(c.box);
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(message.substr(2, 7), c.box.preLabelId) << c.name;
        EXPECT_EQ(std::stoul(message.substr(10, 6)), c.box.productCode) << c.name;
        EXPECT_EQ(message.substr(16, 3), c.box.pieceField) << c.name;
        EXPECT_DOUBLE_EQ(std::stod(message.substr(20, 5)), c.box.weightKg) << c.name;
    }
}

struct Refused {
    const char* name;
    AplipackBox box;
    std::string field; // the error names it
};

TEST(AplipackMessage, refusesValuesThatDoNotFitTheirPositions)
{
    const AplipackBox ok{"ABC1234", 12345, "007", 12.34};
    auto with = [&](auto change) {
        AplipackBox b = ok;
        change(b);
        return b;
    };
    const std::vector<Refused> cases{
        {"id of 6", with([](AplipackBox& b) { b.preLabelId = "ABC123"; }), "pre-label id"},
        {"id of 8", with([](AplipackBox& b) { b.preLabelId = "ABC12345"; }), "pre-label id"},
        {"id with a hyphen", with([](AplipackBox& b) { b.preLabelId = "ABC-234"; }), "pre-label id"},
        {"id with an accent", with([](AplipackBox& b) { b.preLabelId = "ABC\xc3\x89" "94"; }), "pre-label id"},
        {"product of 7 digits", with([](AplipackBox& b) { b.productCode = 1000000; }), "product code"},
        {"piece field of 2", with([](AplipackBox& b) { b.pieceField = "07"; }), "piece field"},
        {"piece field with a tab", with([](AplipackBox& b) { b.pieceField = "0\t7"; }), "piece field"},
        {"negative weight", with([](AplipackBox& b) { b.weightKg = -0.01; }), "weight"},
        {"weight of 100 kg", with([](AplipackBox& b) { b.weightKg = 100; }), "weight"},
        {"weight in grams", with([](AplipackBox& b) { b.weightKg = 12.345; }), "weight"},
        {"weight not a number", with([](AplipackBox& b) { b.weightKg = std::nan(""); }), "weight"},
    };
    for (const Refused& c : cases) {
        try {
            devices::aplipackMessage(c.box);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.field)) << c.name << ": " << e.what();
        }
    }
}

TEST(AplipackMessage, noReadMessageCarriesTheControllersWords)
{
    EXPECT_NE(devices::aplipackNoReadMessage().find("NO LEIDO"), std::string::npos);
}

struct ReadingCase {
    const char* name;
    TorfresmaBox box;
    std::string reading;
};

TEST(TorfresmaReading, followsTheReadingStringLayout)
{
    const std::vector<ReadingCase> cases{
        {"example", {100001, 10101, 'R', '1', 5, 12500}, "0001000010000010101R10050" "12500g"},
        {"largest codes", {999999999, 9999999999, 'C', '2', 99, 1234}, "9999999999999999999C20990" "1234g"},
        {"zero weight", {1, 1, 'R', '1', 0, 0}, "0000000010000000001R10000" "0g"},
    };
    for (const ReadingCase& c : cases) {
        const std::string reading = devices::torfresmaReading(c.box);
        EXPECT_EQ(reading, c.reading) << c.name;
        EXPECT_EQ(std::stoull(reading.substr(0, 9)), c.box.productCode) << c.name;
        EXPECT_EQ(std::stoull(reading.substr(9, 10)), c.box.preLabelId) << c.name;
        EXPECT_EQ(std::stoul(reading.substr(22, 2)), c.box.pieces) << c.name;
        EXPECT_EQ(reading.substr(25), std::to_string(c.box.grams) + "g") << c.name;
    }
}

TEST(TorfresmaReading, refusesValuesThatDoNotFitTheirPositions)
{
    const std::vector<std::pair<TorfresmaBox, std::string>> cases{
        {{1000000000, 1, 'R', '1', 1, 1}, "product code"},
        {{1, 10000000000, 'R', '1', 1, 1}, "pre-label id"},
        {{1, 1, 'R', '1', 100, 1}, "pieces"},
        {{1, 1, '\n', '1', 1, 1}, "temperature"},
        {{1, 1, 'R', '\x80', 1, 1}, "line type"},
    };
    for (const auto& [box, field] : cases) {
        try {
            devices::torfresmaReading(box);
            ADD_FAILURE() << field << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(field)) << e.what();
        }
    }
}

struct TextCase {
    std::string utf8;
    std::string windows1252;
};

TEST(Windows1252, convertsTheStationsRepliesBothWays)
{
    const std::vector<TextCase> cases{
        {"200: Transação OK", "200: Transa\xe7\xe3o OK"},
        {"400: ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)",
         "400: ERROR_0005: C\xf3" "digo com etiqueta de caixa gerada (Caixa j\xe1 utilizada)"},
        {"400: ERROR_0011: Quantidade de peças abaixo do permitido",
         "400: ERROR_0011: Quantidade de pe\xe7" "as abaixo do permitido"},
        // The bytes where Windows-1252 differs from Latin-1.
        {"€ – “Não” ‰", "\x80 \x96 \x93N\xe3o\x94 \x89"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(devices::windows1252FromUtf8(c.utf8), c.windows1252) << c.utf8;
        EXPECT_EQ(devices::utf8FromWindows1252(c.windows1252), c.utf8) << c.utf8;
    }
}

TEST(Windows1252, undefinedBytesDecodeAsWindowsDoesAndForeignCharactersAreRefused)
{
    EXPECT_EQ(devices::utf8FromWindows1252("\x81\x9d"), "\xc2\x81\xc2\x9d");
    EXPECT_THROW(devices::windows1252FromUtf8("日本"), std::invalid_argument);
    EXPECT_THROW(devices::windows1252FromUtf8("😀"), std::invalid_argument);
    EXPECT_THROW(devices::windows1252FromUtf8("\xc3"), std::invalid_argument);
}

TEST(ControllerGarbage, isBinaryNoiseOrTheFirstHalfOfTheMessage)
{
    const std::string binary = devices::garbage(devices::Garbage::Binary, "X1ABC1234#012345007 12.34");
    EXPECT_FALSE(binary.empty());
    for (const char c : binary)
        EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(c))) << static_cast<int>(c);
    EXPECT_EQ(devices::garbage(devices::Garbage::Short, "X1ABC1234#012345007 12.34"), "X1ABC1234#01");
}

} // namespace
