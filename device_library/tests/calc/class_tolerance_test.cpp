/*
 * Checks classTolerance and reducedError. classTolerance takes a characteristic code, a class
 * index and a temperature, and returns the permitted deviation or nothing where none is defined.
 * reducedError gives a signed percent of a span. One table drives classTolerance: class indices 0
 * to 2, index 3, codes 0 and 31, temperatures on and around breaks and range ends, and a NaN
 * temperature.
 */
#include "calc/class_tolerance.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using vesk::calc::classTolerance;

// This marks rows where no tolerance is defined, so they read as plainly as the numeric rows.
constexpr std::optional<long double> kUndefined = std::nullopt;

TEST(ClassTolerance, ByCodeClassAndTemperature)
{
    struct Case {
        std::string what;
        uint8_t code;
        uint8_t cls;
        long double t;
        std::optional<long double> expected;
    };
    // Worked values from the rows: 2.5005 equals 0.0075 × 333.4, just past the constant 2.5 still
    // held at 333.3. At the top of K class index 0, 5.2 equals 0.004 × 1300.
    const Case cases[] = {
        {"Pt100 A", 15, 0, 0, 0.05L},
        {"Pt100 C", 15, 2, 0, 0.2L},
        // 0.25 ohm of a 500 ohm thermometer is 0.128 degrees Celsius, within class A's 0.15.
        {"500P A at 0", 12, 0, 0, 0.25L},
        {"Pt500 C at 0", 16, 2, 0, 1.0L},
        {"100M1 B", 3, 1, 0, 0.1L},
        {"nickel A, any temperature", 17, 0, -200, 0.05L},
        {"nickel C outside its tested ranges", 17, 2, 200, 0.2L},
        // 0.2 ohm is 0.364 degrees Celsius on 100Н, more than class C's 0.3 at 0.
        {"nickel C at 0", 17, 2, 0, kUndefined},
        {"nickel C at 10", 17, 2, 10, 0.2L},
        {"resistance class index 3", 15, 3, 0, kUndefined},
        {"K 1 just below its break", 18, 0, 374.9L, 1.5L},
        {"K 1 on its break", 18, 0, 375, 1.5L},
        {"K 1 at its top", 18, 0, 1300, 5.2L},
        {"K 1 above its top", 18, 0, 1300.1L, kUndefined},
        {"K 1 below its bottom", 18, 0, -40.1L, kUndefined},
        {"K 2 below its break", 18, 1, 333.3L, 2.5L},
        {"K 2 on its break", 18, 1, 333.4L, 2.5005L},
        {"K 3 at -200", 18, 2, -200, 3.0L},
        {"L 1", 19, 0, 100, kUndefined},
        {"L 2 where 2.5 still holds", 19, 1, 359.9L, 2.5L},
        {"L 2 where the two meet", 19, 1, 360, 2.5L},
        {"L 2 at its top", 19, 1, 800, 4.7L},
        {"J 3", 20, 2, 0, kUndefined},
        {"A1 2 at its top", 25, 1, 2500, 12.5L},
        {"A1 2 below its bottom", 25, 1, 999.9L, kUndefined},
        {"B 2 at its top", 28, 1, 1800, 4.5L},
        {"B 3 low", 28, 2, 700, 4.0L},
        {"R 1 at its top", 23, 0, 1600, 2.5L},
        {"S 2 at 1000", 24, 1, 1000, 2.5L},
        {"T 3 at -100", 21, 2, -100, 1.5L},
        {"E 1 at 500", 29, 0, 500, 2.0L},
        {"thermocouple class index 3", 18, 3, 0, kUndefined},
        {"NaN temperature", 18, 0, std::numeric_limits<long double>::quiet_NaN(), kUndefined},
        {"no characteristic", 0, 0, 0, kUndefined},
        {"current output", 31, 0, 0, kUndefined},
    };
    for (const Case& c : cases) {
        const auto tolerance = classTolerance(c.code, c.cls, c.t);
        // Presence is asserted first, so *c.expected is read only when a value was expected.
        ASSERT_EQ(tolerance.has_value(), c.expected.has_value()) << c.what;
        if (tolerance) {
            EXPECT_NEAR(double(*tolerance), double(*c.expected), 1e-12) << c.what;
        }
    }
}

TEST(ClassTolerance, ReducedErrorOfAUnifiedOutput)
{
    // The result is the difference of the first two arguments as a percent of the span of the last
    // two: (50.5 - 50) / 100 × 100 = 0.5, and (49 - 50) / 200 × 100 = -0.5.
    EXPECT_NEAR(double(*vesk::calc::reducedError(50.5L, 50, 0, 100)), 0.5, 1e-15);
    EXPECT_NEAR(double(*vesk::calc::reducedError(49, 50, -50, 150)), -0.5, 1e-15);
    // An empty span and a falling span both give no value.
    EXPECT_FALSE(vesk::calc::reducedError(50.5L, 50, 100, 100));
    EXPECT_FALSE(vesk::calc::reducedError(50.5L, 50, 100, 0));
}

}  // namespace
