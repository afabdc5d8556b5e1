/*
 * Tests the parameter blocks that hold a date and a value. The date is always a four-byte signed
 * count of whole days. Index 0 follows it with the value in five-byte device-float form. Indexes
 * 16 and 17 store the value as an unsigned integer of one and three bytes. Bad input is refused
 * with the output untouched, and decoding checks that the block is long enough for its index.
 */
#include "protocol/parameter_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "protocol/real6.h"

namespace vesk::device {
namespace {

// The optional from encodeReal6 is dereferenced, so only values Real6 can hold may be passed.
TDeviceParam param(double date, long double value)
{
    return TDeviceParam{date, *encodeReal6(value)};
}

TEST(ParameterBlock, FloatParameterDropsTheDayFraction)
{
    std::vector<uint8_t> block;
    ASSERT_EQ(VESK_OK, encodeParameterBlock(0, param(45000.7, 150.0L), block));
    // 45000 = 0xAFC8 gives C8 AF 00 00. Then 150 follows in device-float form, 88 16 0 0 0, as in
    // the device float tests.
    EXPECT_EQ((std::vector<uint8_t>{0xC8, 0xAF, 0x00, 0x00, 0x88, 0x16, 0, 0, 0}), block);

    TDeviceParam back{};
    ASSERT_EQ(VESK_OK, decodeParameterBlock(0, block, back));
    EXPECT_EQ(45000.0, back.date);
    // The fraction .7 is gone after the round trip.
    EXPECT_EQ(150.0L, decodeReal6(back.value));
}

struct IntegerCase {
    uint8_t index;
    long double value;
    std::vector<uint8_t> valueBytes;
};

void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << "parameter " << int{c.index} << " value " << static_cast<double>(c.value);
}

class IntegerParameters : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParameters, KeepTheirOwnSize)
{
    std::vector<uint8_t> block;
    // The date -2.5 becomes FE FF FF FF, which is -2: the fraction is cut toward zero, not floored
    // to -3.
    ASSERT_EQ(VESK_OK, encodeParameterBlock(GetParam().index, param(-2.5, GetParam().value), block));
    ASSERT_EQ(parameterBlockSize(GetParam().index), block.size());
    EXPECT_EQ((std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}), std::vector<uint8_t>(block.begin(), block.begin() + 4));
    EXPECT_EQ(GetParam().valueBytes, std::vector<uint8_t>(block.begin() + 4, block.end()));
}

// Index 16 takes one value byte and index 17 three. 16777215 = 0xFFFFFF is the largest that fits.
INSTANTIATE_TEST_SUITE_P(Values, IntegerParameters,
                         ::testing::Values(IntegerCase{16, 1.0L, {0x01}}, IntegerCase{16, 2.5L, {0x02}},
                                           IntegerCase{16, 3.5L, {0x04}},
                                           IntegerCase{17, 123456.9L, {0x40, 0xE2, 0x01}},
                                           IntegerCase{17, 16777215.0L, {0xFF, 0xFF, 0xFF}}));

TEST(ParameterBlock, RefusesWhatTheDeviceCannotKeep)
{
    std::vector<uint8_t> block{7};
    // 256 does not fit one byte, -1 is negative, and 16777216 = 2^24 does not fit three bytes.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, encodeParameterBlock(16, param(0, 256.0L), block));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, encodeParameterBlock(16, param(0, -1.0L), block));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, encodeParameterBlock(17, param(0, 16777216.0L), block));
    // A NaN date is refused, and so is 3e9, which is beyond a signed 32-bit day count.
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, encodeParameterBlock(0, param(std::nan(""), 1.0L), block));
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, encodeParameterBlock(0, param(3e9, 1.0L), block));
    // The unknown index 18 is a protocol error rather than a bad argument.
    EXPECT_EQ(VESK_ERR_PROTOCOL, encodeParameterBlock(18, param(0, 1.0L), block));
    EXPECT_EQ(std::vector<uint8_t>{7}, block);
}

TEST(ParameterBlock, ShortBlockIsAProtocolError)
{
    const std::vector<uint8_t> eight{1, 0, 0, 0, 0x81, 0, 0, 0};
    TDeviceParam p = param(5, 5.0L);
    // Index 3 needs more than these eight bytes and leaves p unchanged. Index 17 needs only 4 + 3
    // bytes, so the eighth is ignored. The date is 1 and the value 0x81 = 129.
    EXPECT_EQ(VESK_ERR_PROTOCOL, decodeParameterBlock(3, eight, p));
    EXPECT_EQ(5.0, p.date);
    EXPECT_EQ(VESK_OK, decodeParameterBlock(17, eight, p));
    EXPECT_EQ(1.0, p.date);
    EXPECT_EQ(129.0L, decodeReal6(p.value));
}

}  // namespace
}  // namespace vesk::device
