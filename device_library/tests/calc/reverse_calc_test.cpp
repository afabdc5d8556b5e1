/*
 * Checks reverseCalc, which turns a temperature, or a value within the lo to hi range, into the
 * signal of a characteristic code. User-defined codes take their coefficients from the list. Known
 * cases compare against hand-computed signals, and refused inputs must reset the output to zero. A
 * signal beyond a code's limits is refused but still written, and a three-point thermocouple must
 * give back the emf directCalc started from.
 */
#include "calc/reverse_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/direct_calc.h"
#include "vesk.h"

namespace {

using vesk::calc::reverseCalc;
using Coeffs = std::vector<long double>;

TEST(ReverseCalc, KnownSignals)
{
    struct Case {
        std::string what;
        uint8_t code;
        long double t;
        Coeffs c;
        long double lo, hi, expected, tolerance;
    };
    // Worked values: 4-20 mA at 50 of 0 to 100 gives 4 + 16 × 0.5 = 12, and 10M2 at 200 gives 10 ×
    // 1.852. The own polynomial at −100 adds c1·t, c2·t² and c3·t³, that is −0.39083, −0.005775
    // and +0.0004183 times 100. At 100 the cubic term is dropped, leaving 100 × (1 + 0.39083 −
    // 0.005775) = 138.5055.
    const Case cases[] = {
        {"Pt100 at 100", 15, 100, {}, 0, 1, 138.5055L, 1e-4L},
        {"Pt100 at -100", 15, -100, {}, 0, 1, 60.2558L, 1e-4L},
        {"Pt100 at 0", 15, 0, {}, 0, 1, 100, 0},
        {"nickel at 100", 17, 100, {}, 0, 1, 161.7186L, 1e-4L},
        {"nickel above 100 takes its C term",
         17,
         150,
         {},
         0,
         1,
         100 * (1 + 150 * 0.0054963L + 22500 * 6.7556e-6L + 9.2004e-9L * 50 * 22500),
         1e-9L},
        {"100M2 is linear", 7, 100, {}, 0, 1, 142.6L, 1e-12L},
        {"10M2 at 200", 4, 200, {}, 0, 1, 18.52L, 1e-12L},
        {"100M1 at 0", 3, 0, {}, 0, 1, 100, 0},
        {"K at 20", 18, 20, {}, 0, 1, 0.798L, 5e-4L},
        {"J at 20", 20, 20, {}, 0, 1, 1.019L, 5e-4L},
        {"L at 20", 19, 20, {}, 0, 1, 1.290L, 5e-4L},
        {"T at 20", 21, 20, {}, 0, 1, 0.789L, 5e-4L},
        {"S at 20", 24, 20, {}, 0, 1, 0.113L, 5e-4L},
        {"4-20 mA", 31, 50, {}, 0, 100, 12, 1e-15L},
        {"own current range", 51, 25, {4, 20, 0, 100}, 0, 1, 8, 1e-15L},
        {"own polynomial below 0 uses every term",
         34,
         -100,
         {100, 0.0039083L, -5.775e-7L, -4.183e-10L},
         0,
         1,
         100 * (1 - 0.39083L - 5.775e-3L + 4.183e-4L),
         1e-9L},
        {"own polynomial above 0 stops at c2",
         34,
         100,
         {100, 0.0039083L, -5.775e-7L, -4.183e-10L},
         0,
         1,
         138.5055L,
         1e-9L},
        {"own thermocouple polynomial", 40, 100, {0.1L, 0.04L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 4.1L, 1e-15L},
        {"no conversion", 52, 100, {}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Preset to −1, so a call that never writes the output cannot pass the cases expecting 0.
        long double s = -1.0L;
        ASSERT_EQ(reverseCalc(c.code, c.t, c.lo, c.hi, c.c, s), VESK_OK) << c.what;
        EXPECT_NEAR(double(s), double(c.expected), double(c.tolerance)) << c.what;
    }
}

TEST(ReverseCalc, Refusals)
{
    struct Case {
        std::string what;
        uint8_t code;
        long double t;
        Coeffs c;
        long double lo, hi;
    };
    // Refused inputs: temperatures below −273, above 4000 or NaN, a falling range, codes 0 and 53,
    // own coefficients with coinciding temperatures, a three-point coefficient above 1e10, and a
    // zero R0.
    const Case cases[] = {
        {"below -273", 15, -273.5L, {}, 0, 1},
        {"above 4000", 15, 4000.5L, {}, 0, 1},
        {"NaN temperature", 15, std::numeric_limits<long double>::quiet_NaN(), {}, 0, 1},
        {"falling range", 31, 50, {}, 100, 0},
        {"no characteristic", 0, 20, {}, 0, 1},
        {"unknown code", 53, 20, {}, 0, 1},
        {"equal own temperatures", 51, 20, {4, 20, 50, 50}, 0, 1},
        {"three points with two equal temperatures", 50, 20, {0, 0, 1, 25, 2, 25}, 0, 1},
        {"three-point coefficient beyond 1e10", 49, 20, {0, 0, 1, 25, 2, 50, 3e10L}, 0, 1},
        {"ITS-90 zero R0", 35, 20, {0, 0, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        long double s = -1.0L;
        EXPECT_EQ(reverseCalc(c.code, c.t, c.lo, c.hi, c.c, s), VESK_ERR_CALC_REFUSED) << c.what;
        // Each refusal resets the output to 0, replacing the −1 preset.
        EXPECT_EQ(s, 0.0L) << c.what;
    }
}

TEST(ReverseCalc, SignalBeyondTheCodesLimitsIsRefusedButKept)
{
    long double s = 0.0L;
    EXPECT_EQ(reverseCalc(16, 1000, 0, 1, {}, s), VESK_ERR_CALC_REFUSED);
    // Unlike the refusals above, the signal is still written: 500 × (1 + 3.9083e-3 × 1000 −
    // 5.775e-7 × 1000²) ≈ 2165.4.
    EXPECT_NEAR(double(s), 2165, 5);
}

TEST(ReverseCalc, ThreePointThermocoupleReturnsTheSignalOfItsDirectResult)
{
    // Three (emf, temperature) pairs; the emfs tried lie below, between and above them, and each
    // must return within 1e-6 after directCalc and then reverseCalc.
    const Coeffs points{0.1L, 0, 8.9L, 200, 18.5L, 400};
    for (long double e : {-1.0L, 0.5L, 7.25L, 17.0L}) {
        long double t = 0.0L;
        long double back = 0.0L;
        ASSERT_EQ(vesk::calc::directCalc(50, e, 0, 1, points, t), VESK_OK);
        ASSERT_EQ(reverseCalc(50, t, 0, 1, points, back), VESK_OK);
        EXPECT_NEAR(double(back), double(e), 1e-6);
    }
}

}  // namespace
