/*
 * Tests parseInteger. It reads a 32-bit signed integer from text with optional leading spaces and
 * sign, in decimal or in hexadecimal after $, x, X, 0x or 0X, and gives nothing for any other
 * text.
 */
#include "platform/text/integer_rule.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::text {
namespace {

struct Accepted {
    std::string text;
    int32_t value;
};

class IntegerRuleAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(IntegerRuleAccepts, ReadsTheValue)
{
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Hexadecimal takes up to 32 bits and wraps into the signed range, so $FFFFFFFF is -1 and
// $80000000 the minimum. Decimal must fit as written. The sign goes before the prefix, and any
// number of leading zeros is allowed.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerRuleAccepts,
                         testing::Values(Accepted{"0", 0}, Accepted{"123", 123}, Accepted{"   42", 42},
                                         Accepted{"-17", -17}, Accepted{"+5", 5}, Accepted{"007", 7}, Accepted{"-0", 0},
                                         Accepted{"$FF", 255}, Accepted{"$ff", 255}, Accepted{"xff", 255},
                                         Accepted{"X1F", 31}, Accepted{"0x10", 16}, Accepted{"0X10", 16},
                                         Accepted{"-$10", -16}, Accepted{" +$A", 10}, Accepted{"$FFFFFFFF", -1},
                                         Accepted{"$80000000", std::numeric_limits<int32_t>::min()},
                                         Accepted{"2147483647", std::numeric_limits<int32_t>::max()},
                                         Accepted{"-2147483648", std::numeric_limits<int32_t>::min()},
                                         Accepted{"00000000000000000000012", 12}));

class IntegerRuleRefuses : public testing::TestWithParam<std::string> {};

TEST_P(IntegerRuleRefuses, GivesNothing)
{
    EXPECT_FALSE(parseInteger(GetParam()).has_value()) << '"' << GetParam() << '"';
}

// Refused: trailing spaces or tabs, a space after the sign or prefix, a sign after the prefix,
// decimals one past either bound, and hexadecimal over 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerRuleRefuses,
                         testing::Values("", " ", "-", "+", "$", "0x", "x", "12 ", "12a", "1.5", "1e3", "--1", "+-1",
                                         "- 1", "$ 1", "0x-1", "$G", "\t5", "1,000", "2147483648", "-2147483649",
                                         "$100000000", "99999999999999999999"));

}  // namespace
}  // namespace platform::text
