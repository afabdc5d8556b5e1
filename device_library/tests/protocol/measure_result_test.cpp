/*
 * Tests the measure-result block: a count byte, then each 32-bit sum as four bytes, little endian
 * and in two's complement. Decoding must match the expected count and length exactly, and leaves
 * its output alone on failure.
 */
#include "protocol/measure_result.h"

#include <gtest/gtest.h>

#include "vesk.h"

namespace vesk::device {
namespace {

TEST(MeasureResult, SumsRoundTripWithTheirSigns)
{
    const int32_t sums[] = {800, -800, 2147483647};
    const std::vector<uint8_t> block = encodeMeasureResult(sums);
    // 800 = 0x320 gives 20 03 00 00. -800 gives E0 FC FF FF, and 2147483647 gives FF FF FF 7F.
    EXPECT_EQ((std::vector<uint8_t>{3, 0x20, 0x03, 0, 0, 0xE0, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), block);
    std::vector<int32_t> back;
    ASSERT_EQ(VESK_OK, decodeMeasureResult(block, 3, back));
    EXPECT_EQ((std::vector<int32_t>{800, -800, 2147483647}), back);
}

TEST(MeasureResult, WrongCountOrShortBlockIsAProtocolError)
{
    const int32_t sums[] = {1, 2, 3};
    std::vector<uint8_t> block = encodeMeasureResult(sums);
    std::vector<int32_t> untouched{42};
    // Three checks follow: a count that differs from the count byte, a block one byte short, and
    // an empty block. Each is a protocol error, and the output keeps its 42 through every one.
    EXPECT_EQ(VESK_ERR_PROTOCOL, decodeMeasureResult(block, 2, untouched));
    block.pop_back();
    EXPECT_EQ(VESK_ERR_PROTOCOL, decodeMeasureResult(block, 3, untouched));
    EXPECT_EQ(VESK_ERR_PROTOCOL, decodeMeasureResult({}, 0, untouched));
    EXPECT_EQ(std::vector<int32_t>{42}, untouched);
}

}  // namespace
}  // namespace vesk::device
