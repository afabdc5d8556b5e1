#include "protocol/checksum.h"

#include <gtest/gtest.h>

#include <vector>

#include "vesk.h"

namespace vesk::device {
namespace {

TEST(CheckSum, AppendsLeastSignificantByteFirst)
{
    std::vector<uint8_t> frame{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0x55, 0x55};
    EXPECT_EQ(VESK_OK, appendCheckSum(frame));
    EXPECT_EQ((std::vector<uint8_t>{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0xB1, 0x00}), frame);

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
    std::vector<uint8_t> two{1, 2};
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, appendCheckSum(two));
    EXPECT_EQ((std::vector<uint8_t>{1, 2}), two);
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, verifyCheckSum(two));
}

TEST(CheckSum, VerifyFindsEitherWrongByte)
{
    const std::vector<uint8_t> good{0xAA, 0x01, 0x06, 0, 0, 0, 0, 0xB1, 0x00};
    EXPECT_EQ(VESK_OK, verifyCheckSum(good));
    for (std::size_t i : {7u, 8u}) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 1;
        EXPECT_EQ(VESK_ERR_CHECKSUM, verifyCheckSum(bad)) << "byte " << i;
    }
}

}  // namespace
}  // namespace vesk::device
