/*
 * Tests writing long doubles as text, in general form and in fixed form with set decimals, and the
 * strict parser that reads such text back. Chosen cases pin exact outputs. Hard cases hold
 * formatGeneral to the slow reference at every digit count from 1 to 18. The last tests check that
 * any finite value written reads back finite and with its sign.
 */
#include "platform/text/float_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reference_general_format.h"

namespace platform::text {
namespace {

struct General {
    long double value;
    int significant;
    std::string text;
};

class GeneralFormat : public testing::TestWithParam<General> {};

TEST_P(GeneralFormat, WritesTheShortestText)
{
    EXPECT_EQ(formatGeneral(GetParam().value, GetParam().significant), GetParam().text);
}

// Rounding is half away from zero, trailing zeros are dropped, and fixed notation is used only for
// decimal exponents from -5 up to one below the digit count. So 1e-5 prints as 0.00001 but 1e-6 as
// 1E-6, and 123456789012345 (exponent 14) stays fixed at 15 digits while 1e15 becomes 1E15.
// Negative zero prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFormat,
    testing::Values(General{0.0L, 15, "0"}, General{-0.0L, 15, "0"}, General{9999.0L, 15, "9999"},
                    General{0.5L, 15, "0.5"}, General{-0.5L, 15, "-0.5"}, General{0.1, 15, "0.1"},
                    General{1.0 / 3.0, 15, "0.333333333333333"}, General{2.0 / 3.0, 15, "0.666666666666667"},
                    General{100.0L, 15, "100"}, General{1e-5L, 15, "0.00001"}, General{1.2345e-5L, 15, "0.000012345"},
                    General{1e-6L, 15, "1E-6"}, General{1.5e-7L, 15, "1.5E-7"}, General{-1.25e-10L, 15, "-1.25E-10"},
                    General{1e20L, 15, "1E20"}, General{123456789012345.0L, 15, "123456789012345"},
                    General{1e15L, 15, "1E15"}, General{999999999999999.9L, 15, "1E15"},
                    General{1234567890123456.0L, 15, "1.23456789012346E15"}, General{1e13L, 12, "1E13"},
                    General{123.456789L, 4, "123.5"}, General{2.5L, 1, "3"}, General{-2.5L, 1, "-3"},
                    General{0.125L, 2, "0.13"}, General{std::numeric_limits<long double>::infinity(), 15, "INF"},
                    General{-std::numeric_limits<long double>::infinity(), 15, "-INF"},
                    General{std::numeric_limits<long double>::quiet_NaN(), 15, "NAN"}));

// Values whose rounding is hard to get right: halfway cases, values with 15 to 17 digits,
// subnormals, long doubles finer than any double, the bounds between fixed and exponent form.
// Each is checked with its two neighbours at every number of digits against the exact algorithm.
class GeneralFormatHardCase : public testing::TestWithParam<long double> {};

TEST_P(GeneralFormatHardCase, WritesWhatRoundingTheExactDigitsGives)
{
    const long double v = GetParam();
    constexpr long double kInf = std::numeric_limits<long double>::infinity();
    // std::nextafter gives the long doubles one step below and above, so values just off a tie or
    // a form boundary are checked along with the case itself.
    for (long double x : {v, std::nextafter(v, -kInf), std::nextafter(v, kInf)}) {
        for (int significant = 1; significant <= 18; ++significant) {
            EXPECT_EQ(formatGeneral(x, significant), reference::formatGeneral(x, significant))
                << static_cast<double>(x) << " to " << significant << " digits";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFormatHardCase,
    testing::Values(0.5L, 2.5L, 3.5L, -2.5L, 0.125L, 0.375L, 1.25L, 1.5e-5L, 123456789012344.5L, 123456789012345.5L,
                    -123456789012344.5L, 999999999999999.5L, 99999999999999.95, 1234567890123456.5L,
                    12345678901234567.5L, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 107.79 + 16 * 0.001, 20.13, 0.02,
                    123456789012345.6, 1234567890123456.7, 9007199254740993.0L, 1.0L / 3.0L, 2.0L / 3.0L,
                    1.0L + 0x1p-60L, 1.0L - 0x1p-64L, 1e18L - 0.5L, 18446744073709551615.0L, 0x1p64L,
                    std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min() / 3,
                    std::numeric_limits<long double>::min(), std::numeric_limits<double>::denorm_min(),
                    std::numeric_limits<double>::min(), 1e-5L, 9.999995e-6L, 1e-6L, 1e15L, 1e16L, 1e17L, 1e18L, 1e-13L,
                    1e-14L, 1e-15L, 1e-20L, 1e40L, 1e41L, 1e45L, 9.9999999999999999e40L, 1e300L, 1e-300L,
                    std::numeric_limits<double>::max(), std::numeric_limits<long double>::max(),
                    -std::numeric_limits<long double>::max()));

struct Fixed {
    long double value;
    int precision;
    int digits;
    std::string text;
};

class FixedFormat : public testing::TestWithParam<Fixed> {};

TEST_P(FixedFormat, WritesDigitsDecimals)
{
    const Fixed& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.precision, c.digits), c.text);
}

// Precision is the count of significant digits kept, and digits is the count of decimals written.
// For example, 1.23456789 at precision 3 is 1.23, padded to 1.23000. Where the rounded integer
// part has more digits than precision allows, exponent form is written: 123456 at 4 gives 1.235E5,
// and 99999.6 at 5 rounds to 100000, giving 1E5. A value that rounds to zero, such as -0.001 at 2
// decimals, loses its minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, FixedFormat,
                         testing::Values(Fixed{9999.0L, 10, 5, "9999.00000"}, Fixed{0.0L, 10, 5, "0.00000"},
                                         Fixed{1.5L, 15, 2, "1.50"}, Fixed{1.23456789L, 3, 5, "1.23000"},
                                         Fixed{123.456L, 10, 5, "123.45600"}, Fixed{12.345678, 12, 7, "12.3456780"},
                                         Fixed{0.125L, 15, 2, "0.13"}, Fixed{-0.125L, 15, 2, "-0.13"},
                                         Fixed{2.5L, 15, 0, "3"}, Fixed{1234.5L, 4, 2, "1235.00"},
                                         Fixed{0.006L, 15, 2, "0.01"}, Fixed{0.004L, 15, 2, "0.00"},
                                         Fixed{-0.001L, 15, 2, "0.00"}, Fixed{0.000123456789, 12, 7, "0.0001235"},
                                         Fixed{9.99996L, 5, 3, "10.000"}, Fixed{123456.0L, 4, 2, "1.235E5"},
                                         Fixed{99999.6L, 5, 1, "1E5"}, Fixed{-1e20L, 12, 7, "-1E20"}));

struct Parsed {
    std::string text;
    long double value;
};

class StrictParserAccepts : public testing::TestWithParam<Parsed> {};

TEST_P(StrictParserAccepts, ReadsTheValue)
{
    std::optional<long double> value = parseFloat(GetParam().text);
    ASSERT_TRUE(value.has_value()) << '"' << GetParam().text << '"';
    EXPECT_EQ(*value, GetParam().value);
}

// Leading and trailing spaces are skipped. A sign, a missing integer or fraction part, and an
// exponent with E or e are allowed. An exponent too small to represent underflows to zero.
INSTANTIATE_TEST_SUITE_P(Cases, StrictParserAccepts,
                         testing::Values(Parsed{"0", 0.0L}, Parsed{"1.5", 1.5L}, Parsed{"-2.25", -2.25L},
                                         Parsed{"+3", 3.0L}, Parsed{".5", 0.5L}, Parsed{"5.", 5.0L},
                                         Parsed{"1E5", 1e5L}, Parsed{"1e-3", 1e-3L}, Parsed{"1.5E+2", 150.0L},
                                         Parsed{"  7.25  ", 7.25L}, Parsed{"9999", 9999.0L}, Parsed{"0.1", 0.1L},
                                         Parsed{"00012.50", 12.5L}, Parsed{"1e-5000", 0.0L},
                                         Parsed{"-1e-5000", -0.0L}));

class StrictParserRefuses : public testing::TestWithParam<std::string> {};

TEST_P(StrictParserRefuses, GivesNothing)
{
    EXPECT_FALSE(parseFloat(GetParam()).has_value()) << '"' << GetParam() << '"';
}

// Refused: empty or blank text, a comma, a hexadecimal or currency prefix, the names of infinity
// and NaN, a tab, a half-written exponent, a lone sign or dot, and an exponent too large to
// represent.
INSTANTIATE_TEST_SUITE_P(Cases, StrictParserRefuses,
                         testing::Values("", " ", "1,5", "inf", "INF", "nan", "NAN", "infinity", "0x10", "$10", "1.5.2",
                                         "1e", "1e+", "e5", ".", "-", "+.", "1 2", "1.5x", "--1", "\t1", "1e5000",
                                         "-1e5000"));

TEST(GeneralFormat, ReadsBackThroughTheStrictParser)
{
    // Text written at the default digit count must read back to a value that writes the same text
    // and differs from the original by a ratio of at most 1e-14.
    for (long double v : {0.1L, -273.15L, 1e-7L, 6.02214076e23L, 100.0L, 0.00001L}) {
        std::optional<long double> back = parseFloat(formatGeneral(v));
        ASSERT_TRUE(back.has_value()) << formatGeneral(v);
        EXPECT_EQ(formatGeneral(*back), formatGeneral(v));
        EXPECT_NEAR(static_cast<double>(*back / v), 1.0, 1e-14);
    }
}

// The smallest and largest magnitudes: below the smallest normal, and where rounding to the
// digits asked for would pass the largest value.
TEST(NumberTexts, EveryFiniteValueReadsBack)
{
    using Limits = std::numeric_limits<long double>;
    const long double values[] = {Limits::denorm_min(), -Limits::denorm_min(), Limits::min() / 3,        Limits::min(),
                                  Limits::max(),        -Limits::max(),        Limits::max() / 1.000001L};
    for (long double v : values) {
        for (int digits : {1, 6, 12, 15, 18}) {
            // Fixed form is written with precision equal to the digit count and three decimals.
            for (const std::string& text : {formatGeneral(v, digits), formatFixed(v, digits, 3)}) {
                const std::optional<long double> back = parseFloat(text);
                ASSERT_TRUE(back.has_value()) << text;
                EXPECT_TRUE(std::isfinite(*back)) << text;
            }
            EXPECT_EQ(std::signbit(*parseFloat(formatGeneral(v, digits))), std::signbit(v));
        }
    }
    // Rounding up here would pass the largest value, so digits are cut toward zero instead. At two
    // digits this gives 1.1E4932, since 1.2E4932 lies beyond the largest value.
    EXPECT_EQ(formatGeneral(Limits::max(), 12), "1.18973149535E4932");
    EXPECT_EQ(formatGeneral(-Limits::max(), 2), "-1.1E4932");
}

}  // namespace
}  // namespace platform::text
