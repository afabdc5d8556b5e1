/*
 * Tests the conversion between six-byte Real6 and the device's five-byte float. The device form
 * keeps the exponent byte, then Real6 bytes 5, 4, 3 and 2 in that order. Real6 byte 1 is dropped
 * and only decides the rounding, and a carry can raise the exponent. The round trip from device
 * float to Real6 and back must return the same five bytes.
 */
#include "protocol/device_float.h"

#include <gtest/gtest.h>

namespace vesk::device {
namespace {

struct DeviceFloatCase {
    Real6 real;
    DeviceFloat device;
};

// Prints the Real6 bytes in hex, so a failing case is recognizable.
void PrintTo(const DeviceFloatCase& c, std::ostream* os)
{
    for (uint8_t b : c.real.bytes)
        *os << std::hex << int{b} << ' ';
}

class DeviceFloatExamples : public ::testing::TestWithParam<DeviceFloatCase> {};

TEST_P(DeviceFloatExamples, ConvertsRealToDeviceFloat)
{
    EXPECT_EQ(GetParam().device, realToDevFloat(GetParam().real));
}

// {0x8E,0,0,0,0x3C,0x1C} becomes {0x8E,0x1C,0x3C,0,0}. With {0x81,0x80,...}, the dropped 0x80 is
// half a unit and rounds up to a last byte of 1. With 0xC0 over 7F FF FF FF, the mantissa
// overflows and the exponent goes from 0x81 to 0x82.
INSTANTIATE_TEST_SUITE_P(
    Examples, DeviceFloatExamples,
    ::testing::Values(DeviceFloatCase{{{0, 0, 0, 0, 0, 0}}, {0, 0, 0, 0, 0}},
                      DeviceFloatCase{{{0x81, 0, 0, 0, 0, 0}}, {0x81, 0, 0, 0, 0}},
                      DeviceFloatCase{{{0x81, 0, 0, 0, 0, 0xC0}}, {0x81, 0xC0, 0, 0, 0}},
                      DeviceFloatCase{{{0x85, 0, 0, 0, 0, 0x20}}, {0x85, 0x20, 0, 0, 0}},
                      DeviceFloatCase{{{0x88, 0, 0, 0, 0, 0x16}}, {0x88, 0x16, 0, 0, 0}},
                      DeviceFloatCase{{{0x8E, 0, 0, 0, 0x3C, 0x1C}}, {0x8E, 0x1C, 0x3C, 0, 0}},
                      DeviceFloatCase{{{0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}}, {0x7F, 0x19, 0x99, 0x99, 0x9A}},
                      DeviceFloatCase{{{0x81, 0x80, 0, 0, 0, 0}}, {0x81, 0, 0, 0, 1}},
                      DeviceFloatCase{{{0x81, 0xC0, 0xFF, 0xFF, 0xFF, 0x7F}}, {0x82, 0, 0, 0, 0}},
                      // The sign survives the carry, and half a unit is rounded away from zero.
                      DeviceFloatCase{{{0x81, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}}, {0x82, 0x80, 0, 0, 0}},
                      DeviceFloatCase{{{0x81, 0x7F, 0, 0, 0, 0}}, {0x81, 0, 0, 0, 0}},
                      // No carry out of the largest exponent: it would wrap to the value 0.
                      DeviceFloatCase{{{0xFF, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}}, {0xFF, 0x7F, 0xFF, 0xFF, 0xFF}}));

TEST(DeviceFloat, RoundTripKeepsTheFiveBytes)
{
    // Since realToDevFloat rounds on the dropped byte, devFloatToReal must fill that byte below
    // 0x80. Otherwise the all-0xFF sample would change on the way back.
    const DeviceFloat samples[] = {{0x81, 0x80, 0, 0, 1},
                                   {0x7F, 0x19, 0x99, 0x99, 0x9A},
                                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                   {0x01, 0x00, 0x00, 0x00, 0x00}};
    for (const DeviceFloat& f : samples)
        EXPECT_EQ(f, realToDevFloat(devFloatToReal(f)));
}

}  // namespace
}  // namespace vesk::device
