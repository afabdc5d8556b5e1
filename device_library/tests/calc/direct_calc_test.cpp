/*
 * Exercises directCalc, which turns a signal into a temperature for a characteristic code, given
 * an output range and optional coefficients. It returns VESK_OK or VESK_ERR_CALC_REFUSED and
 * writes the result through its last argument. Tables cover known conversions, refusals that clear
 * the output to 0, and refusals that keep the computed value. Further tests cover own polynomials,
 * three-point quadratics, codes read from coefficients alone, and two threads converting at once.
 */
#include "calc/direct_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "standard_functions.h"
#include "vesk.h"

namespace {

using vesk::calc::directCalc;
using Coeffs = std::vector<long double>;

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// The output starts at -1 so that a call which never writes it cannot pass a case expecting 0. A
// failed return is reported, but the case goes on. The range defaults to 0 to 1.
long double convert(uint8_t code, long double signal, const Coeffs& c = {}, long double lo = 0, long double hi = 1)
{
    long double t = -1.0L;
    EXPECT_EQ(directCalc(code, signal, lo, hi, c, t), VESK_OK) << int(code) << " " << double(signal);
    return t;
}

TEST(DirectCalc, KnownConversions)
{
    struct Case {
        std::string what;
        uint8_t code;
        long double signal;
        Coeffs c;
        long double lo, hi, expected, tolerance;
    };
    // Current rows scale 4 to 20 mA onto lo to hi and extrapolate: 2 mA gives (2 - 4) / 16 × 100 =
    // -12.5, and 0 mA gives -25. Code 51 takes its currents and range from the coefficients. Code
    // 49 uses six values only, since its seventh (3e10) would be refused if read; signal 2 gives
    // 50.
    const Case cases[] = {
        {"Pt100 at R0", 15, 100.0L, {}, 0, 1, 0, 0.01L},
        {"Pt100 at W100", 15, 138.5L, {}, 0, 1, 100, 0.02L},
        {"500P at W = 3", 12, 1500.0L, {}, 0, 1, 548, 1},
        {"4-20 mA low end", 31, 4, {}, 0, 100, 0, 1e-15L},
        {"4-20 mA middle", 31, 12, {}, 0, 100, 50, 1e-15L},
        {"4-20 mA high end", 31, 20, {}, 0, 100, 100, 1e-15L},
        {"4-20 mA below range", 31, 2, {}, 0, 100, -12.5L, 1e-15L},
        {"4-20 mA at 0 mA", 31, 0, {}, 0, 100, -25, 1e-15L},
        {"0-300 mV", 33, 150, {}, 0, 300, 150, 1e-15L},
        {"own current range", 51, 12, {4, 20, 0, 100}, 0, 1, 50, 1e-15L},
        {"own polynomial", 34, 138.5055L, {100, 0.0039083L, -5.775e-7L, 0}, 0, 1, 100, 1e-4L},
        {"ITS-90 at the triple point", 35, 25.5L, {25.5L, 0, 0, 0, 0, 0}, 0, 1, 0.01L, 1e-4L},
        {"three points look at their six values only", 49, 2, {0, 0, 4, 100, 8, 200, 3e10L}, 0, 1, 50, 1e-4L},
        {"no conversion", 52, kNaN, {}, 0, 1, 0, 0},
        {"result at the lowest limit", 51, 4, {4, 20, -273, 4000}, 0, 1, -273, 0},
        {"result at the highest limit", 51, 20, {4, 20, -273, 4000}, 0, 1, 4000, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(convert(c.code, c.signal, c.c, c.lo, c.hi)), double(c.expected), double(c.tolerance))
            << c.what;
}

TEST(DirectCalc, Refusals)
{
    struct Case {
        std::string what;
        uint8_t code;
        long double signal;
        Coeffs c;
        long double lo, hi;
    };
    // Range ends must be finite and not below -275, with lo below hi. Code 34 needs four
    // coefficients with nonzero first and second, and code 35 needs six. Coefficients must be
    // finite and within 1e10.
    const Case cases[] = {
        {"resistance above 1500 ohm", 12, 1500.001L, {}, 0, 1},
        {"K below its lowest emf", 18, -6.46L, {}, 0, 1},
        {"T below its lowest emf", 21, -6.26L, {}, 0, 1},
        {"П beyond the top of its quadratic", 11, 800, {}, 0, 1},
        {"falling range", 31, 12, {}, 100, 0},
        {"empty range", 31, 12, {}, 50, 50},
        {"range end below -275", 31, 12, {}, -275, 0},
        {"NaN range end", 31, 12, {}, kNaN, 1},
        {"infinite range end", 31, 12, {}, 0, kInf},
        {"NaN signal", 15, kNaN, {}, 0, 1},
        {"infinite signal", 18, -kInf, {}, 0, 1},
        {"equal own currents", 51, 12, {4, 4, 0, 100}, 0, 1},
        {"too few own coefficients", 34, 100, {100, 0.0039083L, -5.775e-7L}, 0, 1},
        {"zero R0", 34, 100, {0, 0.0039083L, -5.775e-7L, 0}, 0, 1},
        {"zero slope", 34, 100, {100, 0, -5.775e-7L, 0}, 0, 1},
        {"coefficient beyond 1e10", 34, 100, {100, 0.0039083L, 2e10L, 0}, 0, 1},
        {"NaN coefficient", 36, 1, Coeffs(12, kNaN), 0, 1},
        {"three points with two equal temperatures", 49, 1, {0, 0, 1, 25, 2, 25}, 0, 1},
        {"ITS-90 negative resistance", 35, -1, {25.5L, 0, 0, 0, 0, 0}, 0, 1},
        {"ITS-90 too few coefficients", 35, 25.5L, {25.5L, 0, 0, 0, 0}, 0, 1},
        {"no characteristic", 0, 100, {}, 0, 1},
        {"unknown code", 53, 100, {}, 0, 1},
        {"own coefficients missing", 40, 1, {}, 0, 1},
    };
    for (const Case& c : cases) {
        long double t = -1.0L;
        EXPECT_EQ(directCalc(c.code, c.signal, c.lo, c.hi, c.c, t), VESK_ERR_CALC_REFUSED) << c.what;
        // Every refusal here clears the output, overwriting the -1 set before the call.
        EXPECT_EQ(t, 0.0L) << c.what;
    }
}

TEST(DirectCalc, ResultBeyondTheTemperatureLimitsIsRefusedButKept)
{
    struct Case {
        std::string what;
        uint8_t code;
        long double signal;
        Coeffs c;
        long double kept;
    };
    // In the first row, the span 4273 over 16 mA maps 0.001 × 16 / 4273 mA to 0.001 degree, giving
    // -273.001. The other rows keep 9999.
    const Case cases[] = {
        {"just below -273", 51, 4.0L - 0.001L * 16.0L / 4273.0L, {4, 20, -273, 4000}, -273.001L},
        {"K below its logarithm", 18, -6.9L, {}, 9999},
        {"platinum П at W = 0", 11, 0, {}, 9999},
        {"platinum П below W = 0", 8, -1, {}, 9999},
    };
    for (const Case& c : cases) {
        long double t = 0.0L;
        EXPECT_EQ(directCalc(c.code, c.signal, 0, 1, c.c, t), VESK_ERR_CALC_REFUSED) << c.what;
        EXPECT_NEAR(double(t), double(c.kept), 1e-9) << c.what;
    }
}

// A type S reference polynomial diverges under the plain fixed-point rule well above 800 degrees
// Celsius; the conversion still finds the temperature.
TEST(DirectCalc, OwnThermocouplePolynomialConvergesWhereTheFixedPointRuleDiverges)
{
    // Nine coefficients of a signal polynomial in t, padded with zeros to twelve. The test feeds
    // in the reference type S signal at t and expects t back.
    const Coeffs typeS{0.0L,
                       0.540313308631e-2L,
                       0.125934289740e-4L,
                       -0.232477968689e-7L,
                       0.322028823036e-10L,
                       -0.331465196389e-13L,
                       0.255744251786e-16L,
                       -0.125068871393e-19L,
                       0.271443176145e-23L,
                       0.0L,
                       0.0L,
                       0.0L};
    // Codes 36, 37 and 48 must all reach t within 1e-4, including at 1000 and 1060.
    for (long double t : {20.0L, 300.0L, 800.0L, 1000.0L, 1060.0L})
        for (uint8_t code : {36, 37, 48})
            EXPECT_NEAR(double(convert(code, standard::typeS(t), typeS)), double(t), 1e-4) << double(t);
}

TEST(DirectCalc, ThreePointThermocoupleFollowsItsQuadratic)
{
    // E = 0.1 + 0.04 t + 2e-5 t^2 through 0, 200 and 400 degrees Celsius.
    auto e = [](long double t) { return 0.1L + 0.04L * t + 2e-5L * t * t; };
    // The points are (signal, temperature) pairs: e(0) = 0.1, e(200) = 8.9, e(400) = 19.3. A
    // quadratic through three points is exact, so even -50, with e(-50) = -1.85, must come back.
    const Coeffs points{e(0), 0, e(200), 200, e(400), 400};
    for (long double t : {-50.0L, 0.0L, 150.0L, 390.0L})
        for (uint8_t code : {49, 50})
            EXPECT_NEAR(double(convert(code, e(t), points)), double(t), 1e-4);
}

TEST(DirectCalc, CodesWithoutRecordUseTheirOwnCoefficients)
{
    const Coeffs current{4, 20, -50, 150};
    // 8 mA in 4 to 20 over -50 to 150 gives (8 - 4) / 16 × 200 - 50 = 0.
    EXPECT_NEAR(double(convert(51, 8, current)), 0.0, 1e-15);
    const Coeffs polynomial{0, 0.04L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With t = 100, the signal 0.04 t is 4, so every code from 36 to 48 must read the twelve
    // coefficients the same way.
    for (uint8_t code = 36; code <= 48; ++code)
        EXPECT_NEAR(double(convert(code, 4, polynomial)), 100.0, 1e-6);
}

// Nothing is kept between calls: two threads converting at once get what one thread gets.
TEST(DirectCalc, TwoThreadsAtOnceGetTheSequentialResults)
{
    const Coeffs rtd{100, 0.0039083L, -5.775e-7L, -4.183e-12L, 0, 0, 0, 0, 0, 0, 0, 0};
    const Coeffs tc{0, 0.04L, 2e-5L, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each series is 2000 conversions over a fixed ramp: 80 to 179.95 ohm for code 34, and 1 to
    // 100.95 for code 36. Return codes are ignored; only the outputs are compared.
    auto series = [](uint8_t code, const Coeffs& c) {
        std::vector<long double> out;
        for (int i = 0; i < 2000; ++i) {
            long double t = 0.0L;
            directCalc(code, (code == 34 ? 80.0L : 1.0L) + i * 0.05L, 0, 1, c, t);
            out.push_back(t);
        }
        return out;
    };
    const auto expectedRtd = series(34, rtd);
    const auto expectedTc = series(36, tc);
    std::vector<long double> gotRtd;
    std::vector<long double> gotTc;
    // Both threads convert at the same time, and exact equality with the sequential runs is
    // required.
    std::thread a([&] { gotRtd = series(34, rtd); });
    std::thread b([&] { gotTc = series(36, tc); });
    a.join();
    b.join();
    EXPECT_EQ(gotRtd, expectedRtd);
    EXPECT_EQ(gotTc, expectedTc);
}

}  // namespace
