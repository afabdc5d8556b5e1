/*
 * Unit tests for the CRC helpers. They cover the 16-bit CRC over byte spans, the ASCII CRC word
 * taken over the text after the start character, the array variant that appends the word and grows
 * the length, and the byte checksum as the complement of the byte sum. They also fix the length
 * limits and the zeroing of outputs on failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "parcel_crc.h"
#include "portix.h"

namespace portix {
namespace {

TEST(Crc16Test, KnownVectors)
{
    // 0x4B37 for "123456789" is the published check value of CRC-16/MODBUS (reflected 0xA001,
    // start 0xFFFF). An empty span returns the start value unchanged.
    const std::pair<std::string, uint16_t> cases[] = {
        {"123456789", 0x4B37}, {"1;1;3;", 60875}, {"1;25.37;", 49710}, {"1;0;", 50730}, {"", 0xFFFF}};
    for (const auto& [text, crc] : cases)
        EXPECT_EQ(crc16({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), crc) << text;
}

TEST(AsciiCrcWordTest, CoversTheTextAfterTheStartCharacter)
{
    struct Case {
        std::string text;
        int32_t result;
        std::string crc;
    };
    // 250 characters is over the length limit. "abc" has no start character, and "1;2:" has one
    // but nothing after it; both give structure errors with an empty CRC.
    const Case cases[] = {
        {"\xFF:1;1;3;", ecOk, "60875"}, {"!1;25.37;", ecOk, "49710"},
        {"x!y:1;0;", ecOk, "50730"},  // ":" wins over an earlier "!"
        {"a", ecBadLength, ""},         {std::string(250, ':'), ecBadLength, ""},
        {"abc", ecBadStructure, ""},    {"1;2:", ecBadStructure, ""},
    };
    for (const Case& c : cases) {
        std::string crc = "old";
        EXPECT_EQ(asciiCrcWord(c.text, crc), c.result) << c.text;
        EXPECT_EQ(crc, c.crc) << c.text;
    }
}

TEST(ArrayCrcTest, WordIsAppendedLowByteFirstAndLengthGrows)
{
    std::array<uint8_t, 11> buffer{'1', '2', '3', '4', '5', '6', '7', '8', '9', 0xEE, 0xEE};
    uint16_t length = 9;
    uint16_t crc = 1;
    ASSERT_EQ(arrayCrcWord(buffer.data(), length, crc), ecOk);
    EXPECT_EQ(crc, 0x4B37);
    EXPECT_EQ(length, 11);
    // The word is stored low byte first: 0x37 at index 9, then 0x4B.
    EXPECT_EQ(buffer[9], 0x37);
    EXPECT_EQ(buffer[10], 0x4B);
}

TEST(ArrayCrcTest, LengthsOutsideOneTo4093AreRefused)
{
    std::vector<uint8_t> buffer(4096, 1);
    // Both lengths are refused with the outputs zeroed and the caller's length left unchanged.
    for (uint16_t length : {uint16_t{0}, uint16_t{4094}}) {
        uint16_t word = 7;
        uint16_t in = length;
        EXPECT_EQ(arrayCrcWord(buffer.data(), in, word), ecBadLength);
        EXPECT_EQ(word, 0);
        EXPECT_EQ(in, length);
        uint8_t byte = 7;
        EXPECT_EQ(arrayCrcByte(buffer.data(), length, byte), ecBadLength);
        EXPECT_EQ(byte, 0);
    }
    // 4093 is the longest accepted length; the appended word brings it to 4095.
    uint16_t longest = 4093;
    uint16_t word = 0;
    EXPECT_EQ(arrayCrcWord(buffer.data(), longest, word), ecOk);
    EXPECT_EQ(longest, 4095);
}

TEST(ArrayCrcTest, ByteIsTheComplementOfTheByteSum)
{
    // {200, 100} sums to 300, which wraps to 44, so the check byte is 211. {255} gives 0.
    const std::pair<std::vector<uint8_t>, uint8_t> cases[] = {
        {{0}, 255}, {{1, 2, 3}, 249}, {{200, 100}, 255 - 44}, {{255}, 0}};
    for (const auto& [bytes, check] : cases) {
        uint8_t got = 0;
        ASSERT_EQ(arrayCrcByte(bytes.data(), static_cast<uint16_t>(bytes.size()), got), ecOk);
        EXPECT_EQ(got, check);
    }
}

}  // namespace
}  // namespace portix
