// The table's characteristics against the published standards, over each standard's range, with
// the tolerance that the characteristic's approximation reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/direct_calc.h"
#include "calc/reverse_calc.h"
#include "standard_functions.h"

namespace {

using vesk::calc::directCalc;
using vesk::calc::reverseCalc;

// One row of the sweep: the code handed to directCalc, a reference function of temperature, the
// inclusive range to sweep and the largest deviation allowed in degrees Celsius. The lambda at the
// instantiation also uses name as the test's name, so each name must be distinct and made only of
// letters, digits and underscores.
struct Agreement {
    std::string name;
    uint8_t code;
    long double r0;  // 0 for thermocouples: the standard gives the signal itself
    // For resistance rows the reference returns a ratio, which the test multiplies by r0 to get
    // ohm. For thermocouple rows its value goes to directCalc unchanged as the signal.
    long double (*standard)(long double);
    long double from;
    long double to;
    long double tolerance;  // degrees Celsius
};

class DirectAgreesWithStandard : public testing::TestWithParam<Agreement> {};

TEST_P(DirectAgreesWithStandard, OverTheWholeRange)
{
    const Agreement& a = GetParam();
    // Only the largest deviation and the temperature where it occurred are kept. A poor fit
    // therefore fails once, naming its worst temperature, instead of once per step.
    long double worst = 0.0L;
    long double worstAt = a.from;
    // The 0.25 step is exact in binary, so the sum lands on each bound without drift. K's -270 to
    // 1372 gives 6569 points, the last exactly at 1372.
    for (long double t = a.from; t <= a.to; t += 0.25L) {
        const long double signal = a.r0 > 0.0L ? a.r0 * a.standard(t) : a.standard(t);
        long double converted = 0.0L;
        // Every row uses the range 0 to 1 and no coefficients. A refused signal stops the row at
        // once, rather than letting the 0 left in converted be measured as a deviation.
        ASSERT_EQ(directCalc(a.code, signal, 0.0L, 1.0L, {}, converted), 0) << a.name << " at " << double(t);
        if (std::fabs(converted - t) > worst) {
            worst = std::fabs(converted - t);
            worstAt = t;
        }
    }
    EXPECT_LE(worst, a.tolerance) << a.name << ": worst at " << double(worstAt) << " degrees Celsius";
}

// Code 11 appears twice: against platinum391 from -150 to 100 and against platinumP from -200 to
// 1100, so one characteristic must meet both references. Codes 8, 11 and 12 all use platinumP,
// with different r0.
INSTANTIATE_TEST_SUITE_P(Characteristics, DirectAgreesWithStandard,
                         testing::Values(Agreement{"K", 18, 0, standard::typeK, -270, 1372, 0.05L},
                                         Agreement{"J", 20, 0, standard::typeJ, -210, 1200, 0.17L},
                                         Agreement{"T", 21, 0, standard::typeT, -270, 400, 0.05L},
                                         Agreement{"N", 22, 0, standard::typeN, -270, 1300, 0.05L},
                                         Agreement{"E", 29, 0, standard::typeE, -270, 1000, 0.05L},
                                         Agreement{"R", 23, 0, standard::typeR, -50, 1768, 0.22L},
                                         Agreement{"S", 24, 0, standard::typeS, -50, 1768, 0.13L},
                                         Agreement{"B", 28, 0, standard::typeB, 250, 1820, 0.03L},
                                         Agreement{"Pt100", 15, 100, standard::platinum385, -200, 850, 0.012L},
                                         Agreement{"Pt10", 13, 10, standard::platinum385, -200, 850, 0.012L},
                                         Agreement{"100P", 11, 100, standard::platinum391, -150, 100, 0.016L},
                                         Agreement{"100P_own", 11, 100, standard::platinumP, -200, 1100, 0.012L},
                                         Agreement{"10P_own", 8, 10, standard::platinumP, -200, 1100, 0.012L},
                                         Agreement{"500P_own", 12, 500, standard::platinumP, -200, 540, 0.012L},
                                         Agreement{"100Ni", 17, 100, standard::nickel617, -60, 250, 0.07L},
                                         Agreement{"100M1", 3, 100, standard::copper428, -180, 200, 0.17L},
                                         Agreement{"100M2", 7, 100, standard::copper426, -50, 200, 0.08L},
                                         Agreement{"50M2", 5, 50, standard::copper426, -50, 200, 0.08L}),
                         [](const auto& param) { return param.param.name; });

// Where the table's direct polynomials and its reverse model describe one characteristic, the two
// calculations undo each other; where the direct calculation solves the model itself, to the
// iteration's tolerance.
TEST(ReverseAgreesWithDirect, ResistanceCharacteristics)
{
    struct Case {
        uint8_t code;
        long double from, to, tolerance;
    };
    // The first six rows bound the round trip by the approximation's tolerance. The last three
    // take code 11 below 0 and above 540, and code 17 above 180, where the round trip must close
    // to 1e-6.
    const Case cases[] = {{11, -200, 1100, 0.012L}, {12, -200, 540, 0.012L}, {15, -200, 850, 0.012L},
                          {3, -180, 200, 0.17L},    {7, -50, 200, 0.08L},    {17, -60, 250, 0.07L},
                          {11, -200, 0, 1e-6L},     {11, 541, 1100, 1e-6L},  {17, 181, 250, 1e-6L}};
    for (const Case& c : cases) {
        for (long double t = c.from; t <= c.to; t += 1.0L) {
            long double r = 0.0L;
            long double back = 0.0L;
            // reverseCalc turns the temperature into the table's resistance, and directCalc must
            // bring it back; a refusal from either ends the test.
            ASSERT_EQ(reverseCalc(c.code, t, 0.0L, 1.0L, {}, r), 0) << int(c.code) << " at " << double(t);
            ASSERT_EQ(directCalc(c.code, r, 0.0L, 1.0L, {}, back), 0) << int(c.code) << " at " << double(t);
            EXPECT_NEAR(double(back), double(t), double(c.tolerance)) << int(c.code) << " at " << double(t);
        }
    }
}

// The reverse resistance models give the standard resistance (ohm) at every temperature.
TEST(ReverseAgreesWithStandard, ResistanceCharacteristics)
{
    struct Case {
        uint8_t code;
        long double r0;
        long double (*standard)(long double);
        long double from, to;
    };
    // Codes 16 and 4 are checked only here: 16 at 500 ohm against platinum385, and 4 at 10 ohm
    // against copper426.
    const Case cases[] = {{15, 100, standard::platinum385, -200, 850}, {3, 100, standard::copper428, -180, 200},
                          {16, 500, standard::platinum385, -200, 550}, {17, 100, standard::nickel617, -60, 250},
                          {7, 100, standard::copper426, -50, 200},     {4, 10, standard::copper426, -50, 200},
                          {11, 100, standard::platinumP, -200, 1100}};
    for (const Case& c : cases) {
        for (long double t = c.from; t <= c.to; t += 5.0L) {
            long double r = 0.0L;
            ASSERT_EQ(reverseCalc(c.code, t, 0.0L, 1.0L, {}, r), 0) << int(c.code) << " at " << double(t);
            // The tolerance scales with r0, giving 1e-7 ohm at 100 ohm and 5e-7 ohm at 500 ohm, so
            // each model must match the reference to about nine significant digits.
            EXPECT_NEAR(double(r), double(c.r0 * c.standard(t)), 1e-9 * double(c.r0))
                << int(c.code) << " at " << double(t);
        }
    }
}

// Near the cold junction the thermocouple cubics follow the reference functions.
TEST(ReverseAgreesWithStandard, ColdJunctionCubics)
{
    struct Case {
        uint8_t code;
        long double (*standard)(long double);
    };
    const Case cases[] = {{18, standard::typeK}, {20, standard::typeJ}, {21, standard::typeT}, {22, standard::typeN},
                          {23, standard::typeR}, {24, standard::typeS}, {29, standard::typeE}};
    for (const Case& c : cases) {
        // Only 0 to 50 degrees Celsius in whole steps is checked. The agreement allowed is 0.002
        // in the reference's signal units.
        for (long double t = 0.0L; t <= 50.0L; t += 1.0L) {
            long double e = 0.0L;
            ASSERT_EQ(reverseCalc(c.code, t, 0.0L, 1.0L, {}, e), 0);
            EXPECT_NEAR(double(e), double(c.standard(t)), 0.002) << int(c.code) << " at " << double(t);
        }
    }
}

// The standard platinum resistance thermometer against the ITS-90 reference functions, both ways.
TEST(Its90AgreesWithStandard, ReferenceFunctionsBothWays)
{
    // For code 35 the first coefficient is the triple-point resistance and the other five are
    // deviation coefficients. Zeros make W equal to the reference ratio Wr, so the test sees the
    // reference functions alone.
    const long double coeffs[] = {25.5L, 0, 0, 0, 0, 0};
    for (long double t = -200.0L; t <= 660.0L; t += 2.5L) {
        // This is the resistance that a thermometer of 25.5 ohm at the triple point shows at t.
        const long double r = 25.5L * standard::its90Wr(t);
        long double converted = 0.0L;
        ASSERT_EQ(directCalc(35, r, 0.0L, 1.0L, coeffs, converted), 0) << double(t);
        EXPECT_NEAR(double(converted), double(t), 2e-4) << double(t);
        long double back = 0.0L;
        ASSERT_EQ(reverseCalc(35, t, 0.0L, 1.0L, coeffs, back), 0) << double(t);
        // The reverse result is compared as the ratio R / 25.5 within 1.5e-6, while the
        // temperature side allows 2e-4 degrees Celsius.
        EXPECT_NEAR(double(back / 25.5L), double(standard::its90Wr(t)), 1.5e-6) << double(t);
    }
}

// With deviation coefficients: W - Wr = a(W-1) + b(W-1)^2 + c(W-1)^3 above the triple point,
// a(W-1) + b(W-1) ln W below it.
TEST(Its90AgreesWithStandard, DeviationFunctions)
{
    // R0 is 25 ohm. Next come a, b, c for W at or above 1, then a, b for W below 1, in the order
    // the formula below reads them.
    const long double c[] = {25.0L, -1.2e-4L, 3e-5L, -2e-6L, -1.5e-4L, 2e-5L};
    // W = 1 gives x = 0 and ln W = 0, so both branches agree there with Wr = 1. The other values
    // exercise both branches.
    for (long double w : {0.2L, 0.6L, 0.95L, 1.0L, 1.4L, 2.5L, 3.3L}) {
        const long double x = w - 1.0L;
        // Example: W = 1.4 gives x = 0.4 and a deviation of -4.8e-5 + 4.8e-6 - 1.28e-7 =
        // -4.3328e-5, so Wr = 1.400043328.
        const long double wr =
            w >= 1.0L ? w - (c[1] * x + c[2] * x * x + c[3] * x * x * x) : w - (c[4] * x + c[5] * x * std::log(w));
        // The expected temperature comes from the reference inverse, so the test checks only how
        // directCalc applies the deviation.
        const long double expected = standard::its90TemperatureOfWr(wr);
        long double t = 0.0L;
        // The signal is the resistance R0 times W; directCalc must find W, remove the deviation
        // and solve the reference function.
        ASSERT_EQ(directCalc(35, c[0] * w, 0.0L, 1.0L, c, t), 0) << double(w);
        EXPECT_NEAR(double(t), double(expected), 2e-4) << double(w);
        long double r = 0.0L;
        ASSERT_EQ(reverseCalc(35, expected, 0.0L, 1.0L, c, r), 0) << double(w);
        EXPECT_NEAR(double(r / c[0]), double(w), 1e-6) << double(w);
    }
}

// The reference functions against the published tables (mV, rounded to the microvolt) at both ends
// of the range where the direct calculation solves them, and between.
TEST(ReferenceFunctions, MatchThePublishedTables)
{
    // Each type gives three published table values, at -270, -200 and -100 degrees Celsius, in mV.
    struct Case {
        const char* type;
        long double (*standard)(long double);
        long double at270, at200, at100;
    };
    const Case cases[] = {{"K", standard::typeK, -6.458L, -5.891L, -3.554L},
                          {"T", standard::typeT, -6.258L, -5.603L, -3.379L},
                          {"N", standard::typeN, -4.345L, -3.990L, -2.407L},
                          {"E", standard::typeE, -9.835L, -8.825L, -5.237L}};
    for (const Case& c : cases) {
        // 0.0005 mV is half the microvolt the tables round to, so the reference must round to each
        // table value.
        EXPECT_NEAR(double(c.standard(-270)), double(c.at270), 0.0005) << c.type;
        EXPECT_NEAR(double(c.standard(-200)), double(c.at200), 0.0005) << c.type;
        EXPECT_NEAR(double(c.standard(-100)), double(c.at100), 0.0005) << c.type;
    }
}

// Where a characteristic changes polynomial, both sides give the same temperature.
TEST(SubRangeBounds, DirectPolynomialsJoin)
{
    // Each bound gives a signal on a sub-range boundary, the temperature it should give within 1
    // degree Celsius, and how far the results on and just past the boundary may differ.
    struct Bound {
        uint8_t code;
        long double signal;
        long double temperature;
        long double jump;
    };
    // The first group names boundaries by signal; codes 19, 21, 22 and 29 change polynomial at
    // zero signal. The second group builds the signal from the reference at the switching
    // temperature and uses a tighter 0.01 bound.
    const Bound bounds[] = {{3, 20.58L, -180, 0.05L},
                            {3, 65.39L, -80, 0.05L},  // copper М1 (W 0.2058, 0.6539)
                            {11, 17.3L, -200, 0.05L},
                            {11, 100.0L, 0, 0.05L},
                            {11, 317.17L, 600, 0.05L},  // platinum П
                            {18, 8.138L, 200, 0.05L},
                            {20, 5.269L, 100, 0.05L},
                            {23, 4.471L, 500, 0.06L},
                            {24, 5.239L, 600, 0.06L},
                            {25, 16.128L, 1000, 0.05L},
                            {28, 2.431L, 700, 0.05L},
                            {19, 0.0L, 0, 0.05L},
                            {21, 0.0L, 0, 0.05L},
                            {22, 0.0L, 0, 0.05L},
                            {29, 0.0L, 0, 0.05L},
                            // where the direct calculation turns to the characteristic itself
                            {11, 100 * standard::platinumP(-205), -205, 0.01L},
                            {11, 100 * standard::platinumP(-200), -200, 0.01L},
                            {11, 100 * standard::platinumP(540), 540, 0.01L},
                            {17, 100 * standard::nickel617(180), 180, 0.01L},
                            {18, standard::typeK(-193), -193, 0.01L},
                            {21, standard::typeT(-221), -221, 0.01L},
                            {22, standard::typeN(-213), -213, 0.01L},
                            {29, standard::typeE(-210), -210, 0.01L}};
    for (const Bound& b : bounds) {
        long double on = 0.0L;
        long double above = 0.0L;
        ASSERT_EQ(directCalc(b.code, b.signal, 0.0L, 1.0L, {}, on), 0) << int(b.code);
        // A step of 1e-9 moves a continuous characteristic by a negligible amount. Any difference
        // beyond jump is therefore a step between the two formulas that meet at this signal.
        ASSERT_EQ(directCalc(b.code, b.signal + 1e-9L, 0.0L, 1.0L, {}, above), 0) << int(b.code);
        // This loose 1 degree Celsius check only confirms that the boundary lies where the row
        // says.
        EXPECT_NEAR(double(on), double(b.temperature), 1.0) << int(b.code);
        EXPECT_NEAR(double(on), double(above), double(b.jump)) << int(b.code) << " at " << double(b.signal);
    }
}

// W = 1 is 0 degrees Celsius and the nominal W100 100 degrees Celsius in every resistance family.
TEST(SubRangeBounds, FixedPointsOfTheResistanceFamilies)
{
    struct Case {
        uint8_t code;
        long double r0;
        long double w100;
    };
    // Codes 2, 5, 10 and 14 are at 50 ohm, and code 17 is at 100 ohm. For example, code 2 at 50 ×
    // 1.428 = 71.4 ohm must read 100 degrees Celsius within 0.1.
    const Case cases[] = {{2, 50, 1.428L}, {5, 50, 1.426L}, {10, 50, 1.391L}, {14, 50, 1.385L}, {17, 100, 1.617186L}};
    for (const Case& c : cases) {
        long double t0 = 0.0L;
        long double t100 = 0.0L;
        // A signal equal to r0 means W = 1, which must read 0 within 0.05.
        ASSERT_EQ(directCalc(c.code, c.r0, 0.0L, 1.0L, {}, t0), 0);
        ASSERT_EQ(directCalc(c.code, c.r0 * c.w100, 0.0L, 1.0L, {}, t100), 0);
        EXPECT_NEAR(double(t0), 0.0, 0.05) << int(c.code);
        EXPECT_NEAR(double(t100), 100.0, 0.1) << int(c.code);
    }
}

}  // namespace
