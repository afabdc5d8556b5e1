/*
 * Checks that encodeFrame builds the nine-byte request header byte for byte. Also checks that
 * appendBlock appends the data followed by its own two-byte checksum.
 */
#include "protocol/frame.h"

#include <gtest/gtest.h>

namespace vesk::device {
namespace {

TEST(Frame, ParameterReadRequestsByteForByte)
{
    // The checksum is 0xAA + 0x01 + 0x06 = 0xB1. With arg1 = 17 = 0x11 it becomes 0xC2.
    EXPECT_EQ((Frame{0xAA, 0x01, 0x06, 0x00, 0, 0, 0, 0xB1, 0x00}),
              encodeFrame({.number = 1, .code = protocol::command::kReadParameter, .arg1 = 0}));
    EXPECT_EQ((Frame{0xAA, 0x01, 0x06, 0x11, 0, 0, 0, 0xC2, 0x00}),
              encodeFrame({.number = 1, .code = protocol::command::kReadParameter, .arg1 = 17}));
}

TEST(Frame, BlockCarriesItsOwnCheckSum)
{
    std::vector<uint8_t> out{0xEE};
    const uint8_t data[] = {0xFF, 0xFF, 0x03};
    appendBlock(out, data);
    // 0xFF + 0xFF + 0x03 = 0x201, which gives 01 02. The 0xEE already in out is not counted.
    EXPECT_EQ((std::vector<uint8_t>{0xEE, 0xFF, 0xFF, 0x03, 0x01, 0x02}), out);

    std::vector<uint8_t> empty;
    // Even an empty block gets its two checksum bytes.
    appendBlock(empty, {});
    EXPECT_EQ((std::vector<uint8_t>{0, 0}), empty);
}

}  // namespace
}  // namespace vesk::device
