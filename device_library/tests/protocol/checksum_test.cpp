/*
 * Tests the two-byte checksum helpers. appendCheckSum overwrites the last two bytes with the
 * 16-bit sum of all bytes before them, low byte first. verifyCheckSum checks such a buffer, and
 * verifyBlock checks a block of data followed by its checksum and gives the data back. A buffer of
 * fewer than three bytes has no data, so appendCheckSum and verifyCheckSum refuse it.
 */
#include "protocol/checksum.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vesk.h"

namespace vesk::device {
namespace {

TEST(CheckSum, AppendsLeastSignificantByteFirst)
{
    // 0xAA + 0x01 + 0x06 = 0xB1. The two 0x55 placeholders are overwritten.
    std::vector<uint8_t> frame{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0x55, 0x55};
    EXPECT_EQ(VESK_OK, appendCheckSum(frame));
    EXPECT_EQ((std::vector<uint8_t>{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0xB1, 0x00}), frame);

    // 300 bytes of 0xFF sum to 76500 = 0x12AD4. Only the low 16 bits are kept, giving 0xD4 and
    // then 0x2A.
    std::vector<uint8_t> ones(302, 0xFF);
    EXPECT_EQ(VESK_OK, appendCheckSum(ones));
    EXPECT_EQ(0xD4, ones[300]);
    EXPECT_EQ(0x2A, ones[301]);

    std::vector<uint8_t> single{0x7E, 9, 9};
    EXPECT_EQ(VESK_OK, appendCheckSum(single));
    EXPECT_EQ((std::vector<uint8_t>{0x7E, 0x7E, 0x00}), single);
}

TEST(CheckSum, RefusesRunsWithoutData)
{
    // A refused buffer is left exactly as it was.
    std::vector<uint8_t> two{1, 2};
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, appendCheckSum(two));
    EXPECT_EQ((std::vector<uint8_t>{1, 2}), two);
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, verifyCheckSum(two));
}

TEST(CheckSum, VerifyFindsEitherWrongByte)
{
    const std::vector<uint8_t> good{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0xB1, 0x00};
    EXPECT_EQ(VESK_OK, verifyCheckSum(good));
    // Flipping the low bit of either checksum byte must be caught.
    for (std::size_t i : {7u, 8u}) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 1;
        EXPECT_EQ(VESK_ERR_CHECKSUM, verifyCheckSum(bad)) << "byte " << i;
    }
}

TEST(CheckSum, VerifyBlockGivesTheDataOfAnIntactBlock)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        std::optional<std::vector<uint8_t>> data;
    };
    // Unlike appendCheckSum, verifyBlock accepts a block with no data, {0, 0}. A block shorter
    // than two bytes gives nullopt. In the sum-beyond-a-byte case, 0xFF + 0x02 = 0x101 gives 01
    // 01.
    const Case cases[] = {
        {"empty block", {0, 0}, std::vector<uint8_t>{}},
        {"one data byte", {0x7E, 0x7E, 0x00}, std::vector<uint8_t>{0x7E}},
        {"sum beyond a byte", {0xFF, 0x02, 0x01, 0x01}, std::vector<uint8_t>{0xFF, 0x02}},
        {"low byte wrong", {0x7E, 0x7F, 0x00}, std::nullopt},
        {"high byte wrong", {0xFF, 0x02, 0x01, 0x00}, std::nullopt},
        {"shorter than its checksum", {0x00}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto data = verifyBlock(c.block);
        ASSERT_EQ(c.data.has_value(), data.has_value()) << c.name;
        if (data) {
            EXPECT_EQ(*c.data, std::vector<uint8_t>(data->begin(), data->end())) << c.name;
        }
    }
}

}  // namespace
}  // namespace vesk::device
