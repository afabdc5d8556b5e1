/*
 * Tests the six-byte Real6 format. Byte 0 is the exponent with 1.0 at 0x81, and 0 means zero.
 * Bytes 1 to 5 hold a 39-bit mantissa, little endian, with an implied leading 1 and the sign in
 * the top bit of byte 5. Encoding rounds to nearest with ties to even, and a carry can raise the
 * exponent. NaN, infinities and magnitudes of 2^127 and above give nullopt, and values below
 * 2^-128 become zero.
 */
#include "protocol/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vesk::device {
namespace {

Real6 bytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5)
{
    // b0 is the exponent and b5 carries the sign and the top mantissa bits.
    return Real6{{b0, b1, b2, b3, b4, b5}};
}

void expectBytes(const Real6& expected, const std::optional<Real6>& actual)
{
    ASSERT_TRUE(actual.has_value());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected.bytes[i], actual->bytes[i]) << "byte " << i;
}

struct Real6Case {
    long double value;
    Real6 encoded;
};

void PrintTo(const Real6Case& c, std::ostream* os)
{
    *os << static_cast<double>(c.value);
}

class Real6Values : public ::testing::TestWithParam<Real6Case> {};

TEST_P(Real6Values, EncodesAndDecodesExactly)
{
    expectBytes(GetParam().encoded, encodeReal6(GetParam().value));
    EXPECT_EQ(GetParam().value, decodeReal6(GetParam().encoded));
}

INSTANTIATE_TEST_SUITE_P(Examples, Real6Values,
                         ::testing::Values(Real6Case{0.0L, bytes(0, 0, 0, 0, 0, 0)},
                                           Real6Case{1.0L, bytes(0x81, 0, 0, 0, 0, 0)},
                                           Real6Case{-1.5L, bytes(0x81, 0, 0, 0, 0, 0xC0)},
                                           Real6Case{20.0L, bytes(0x85, 0, 0, 0, 0, 0x20)},
                                           Real6Case{150.0L, bytes(0x88, 0, 0, 0, 0, 0x16)},
                                           Real6Case{9999.0L, bytes(0x8E, 0, 0, 0, 0x3C, 0x1C)},
                                           Real6Case{std::ldexp(1.0L, -128), bytes(1, 0, 0, 0, 0, 0)}));

TEST(Real6, RoundsToNearestWithCarryIntoTheExponent)
{
    // 0.3 = 1.2 * 2^-2 gives exponent 0x7F. The repeating 0x99 bytes of 0.2 round up to 0x9A in
    // the lowest byte.
    expectBytes(bytes(0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19), encodeReal6(0.3L));
    // One half unit below 2 rounds to even, which here is 2 itself.
    expectBytes(bytes(0x82, 0, 0, 0, 0, 0), encodeReal6(2.0L - std::ldexp(1.0L, -40)));
}

TEST(Real6, RefusesWhatItCannotHold)
{
    EXPECT_FALSE(encodeReal6(std::numeric_limits<long double>::quiet_NaN()));
    EXPECT_FALSE(encodeReal6(std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(encodeReal6(-std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(encodeReal6(std::ldexp(1.0L, 127)));
    EXPECT_FALSE(encodeReal6(-1e300L));
    // The largest value is (2 - 2^-39) * 2^126, with all bits set except the sign.
    expectBytes(bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), encodeReal6(std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)));
}

TEST(Real6, UnderflowBecomesZero)
{
    expectBytes(bytes(0, 0, 0, 0, 0, 0), encodeReal6(std::ldexp(1.0L, -129)));
    // A negative underflow also gives six zero bytes, without its sign.
    expectBytes(bytes(0, 0, 0, 0, 0, 0), encodeReal6(-1e-300L));
}

}  // namespace
}  // namespace vesk::device
