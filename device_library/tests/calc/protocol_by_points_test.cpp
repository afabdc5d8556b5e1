/*
 * Checks protocolByPoints. It takes a point count, a characteristic code, a requested class index,
 * a range and a flat list of (signal, reference) pairs. It writes per-point figures into a vector
 * sized by the caller and returns a status with a verdict text. Resistance thermometers are judged
 * from their two points, thermocouples and current outputs point by point. The verdict states
 * whether the requested class holds and names the strictest class met. Coinciding reference
 * temperatures are refused and zero the results; an unhandled code returns a bad-argument status
 * and leaves them untouched. nominalSignal supplies exact points computed by reverseCalc.
 */
#include "calc/protocol_by_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/direct_calc.h"
#include "calc/nsh_record.h"
#include "nominal_signal.h"
#include "vesk.h"

namespace {

using vesk::calc::kNoValue;
using vesk::calc::protocolByPoints;
using Values = std::vector<long double>;

// A verdict joins two halves with a slash: first whether the requested class is met, then which
// best class is met or that none is.
const std::string kClassA = "удовлетворяет заданному классу допуска/удовлетворяет классу A";
const std::string kOnlyB = "не удовлетворяет заданному классу допуска/удовлетворяет классу B";
const std::string kNone = "не удовлетворяет заданному классу допуска/не удовлетворяет ни одному классу допуска";

TEST(ResistanceVerdict, NominalPt100MeetsClassA)
{
    Values results(6, kNoValue);
    // Two points, 100 ohm at 0 and 138.5 ohm at 100, with class index 0; the range arguments are 0
    // and 0 for a resistance thermometer.
    const auto v = protocolByPoints(2, 15, 0, 0, 0, Values{100.0L, 0, 138.5L, 100}, results);
    ASSERT_EQ(v.result, VESK_OK);
    EXPECT_EQ(v.text, kClassA);
    EXPECT_NEAR(double(results[0]), 100.0, 1e-4);
    EXPECT_EQ(results[1], 100.0L);
    EXPECT_NEAR(double(results[2]), 0.05, 1e-15);
    // The ratio of the two resistances: 138.5 / 100 = 1.385.
    EXPECT_NEAR(double(results[3]), 1.385, 1e-5);
    EXPECT_EQ(results[4], 1.385L);
    // These two figures are compared exactly, so they must equal the given long double literals
    // bit for bit.
    EXPECT_EQ(results[5], 1.3845L);
}

TEST(ResistanceVerdict, BestClassAndText)
{
    struct Case {
        std::string what;
        uint8_t code;
        uint8_t cls;
        Values points;
        std::string text;
    };
    // Each case changes one thing from the nominal Pt100. With R0 0.08 ohm high, class A fails but
    // B holds, so the first half of the text depends on whether index 0 or 1 was requested.
    const Case cases[] = {
        {"R0 0.08 ohm off: class B", 15, 0, {100.08L, 0, 138.58L, 100}, kOnlyB},
        {"R0 0.08 ohm off, B requested",
         15,
         1,
         {100.08L, 0, 138.58L, 100},
         "удовлетворяет заданному классу допуска/удовлетворяет классу B"},
        {"W100 between the limits of A and B", 15, 0, {100, 0, 138.42L, 100}, kOnlyB},
        {"W100 below every limit", 15, 2, {100, 0, 138.0L, 100}, kNone},
        {"copper М1 within C only",
         3,
         2,
         {100.15L, 0, 142.95L, 100},
         "удовлетворяет заданному классу допуска/удовлетворяет классу C"},
        // A 500 ohm thermometer can meet a class: its R0 tolerance compares in degrees.
        {"nominal Pt500", 16, 0, {500, 0, 692.5275L, 100}, kClassA},
        {"nominal 100Н", 17, 0, {100, 0, 161.7186L, 100}, kClassA},
    };
    for (const Case& c : cases) {
        // The results are only sized here; each case checks the status and text alone.
        Values results(6);
        const auto v = protocolByPoints(2, c.code, c.cls, 0, 0, c.points, results);
        ASSERT_EQ(v.result, VESK_OK) << c.what;
        EXPECT_EQ(v.text, c.text) << c.what;
    }
}

TEST(ResistanceVerdict, CoincidingReferenceTemperaturesAreRefused)
{
    // Reference temperatures that are equal, or only 0.005 apart, leave no span between the two
    // points, and each set is refused.
    for (const Values& points :
         {Values{100, 50, 119.4L, 50}, Values{100, 0, 100.001L, 0}, Values{100, 20, 107.8L, 20.005L}}) {
        Values results(6, kNoValue);
        const auto v = protocolByPoints(2, 15, 0, 0, 0, points, results);
        EXPECT_EQ(v.result, VESK_ERR_CALC_REFUSED);
        EXPECT_EQ(v.text, "");
        // The refusal overwrites the kNoValue fill with zeros in all six places.
        EXPECT_EQ(results, Values(6, 0.0L));
    }
}

TEST(ThermocoupleVerdict, DeviationsTolerancesAndText)
{
    long double t20 = 0.0L;
    long double t300 = 0.0L;
    // The temperatures come from directCalc, so the references set below differ from them by exact
    // offsets.
    ASSERT_EQ(vesk::calc::directCalc(18, 0.798L, 0, 1, {}, t20), VESK_OK);
    ASSERT_EQ(vesk::calc::directCalc(18, 12.209L, 0, 1, {}, t300), VESK_OK);
    Values results(5, kNoValue);
    // References are set 1 below and 2 above the converted temperatures, so the deviations,
    // converted minus reference, come out +1 and −2.
    const auto v = protocolByPoints(2, 18, 0, 0, 0, Values{0.798L, t20 - 1.0L, 12.209L, t300 + 2.0L}, results);
    ASSERT_EQ(v.result, VESK_OK);
    EXPECT_EQ(v.text, "не удовлетворяет заданному классу допуска/удовлетворяет классу 2");
    EXPECT_NEAR(double(results[0]), 1.0, 1e-12);
    // The tolerance written for each point is 1.5. Requested class index 0 fails, so the text
    // names class 2 as the best met.
    EXPECT_NEAR(double(results[1]), 1.5, 1e-15);
    EXPECT_NEAR(double(results[2]), -2.0, 1e-12);
    EXPECT_NEAR(double(results[3]), 1.5, 1e-15);
    // Two thermocouple points write four results; the fifth keeps its fill.
    EXPECT_EQ(results[4], kNoValue);
}

TEST(ThermocoupleVerdict, BestClassIsTheStrictestThatEveryPointMeets)
{
    long double tHigh = 0.0L;
    long double tLow = 0.0L;
    long double t100 = 0.0L;
    ASSERT_EQ(vesk::calc::directCalc(18, 12.209L, 0, 1, {}, tHigh), VESK_OK);
    ASSERT_EQ(vesk::calc::directCalc(18, -3.554L, 0, 1, {}, tLow), VESK_OK);
    ASSERT_EQ(vesk::calc::directCalc(18, 4.096L, 0, 1, {}, t100), VESK_OK);
    struct Case {
        std::string what;
        Values points;
        std::string text;
    };
    const Case cases[] = {
        // Exactly the tolerance is not within it.
        {"deviation of exactly 1.5 at 100",
         {4.096L, t100 - 1.5L, 4.096L, t100},
         "не удовлетворяет заданному классу допуска/удовлетворяет классу 2"},
        // About 300 degrees Celsius only classes 1 and 2 exist, about -100 only class 3.
        {"no class holds at both points", {12.209L, tHigh - 0.1L, -3.554L, tLow + 1.0L}, kNone},
    };
    // Each case is two points of code 18 with class index 0, and only the text is checked.
    for (const Case& c : cases) {
        Values results(4);
        const auto v = protocolByPoints(2, 18, 0, 0, 0, c.points, results);
        ASSERT_EQ(v.result, VESK_OK) << c.what;
        EXPECT_EQ(v.text, c.text) << c.what;
    }
}

TEST(CurrentOutputVerdict, ReducedErrorsAndText)
{
    Values results(6, kNoValue);
    // Code 31 over 0 to 200 with class index 2: 4 mA is checked against 0.5, and 20 mA against
    // 199.8.
    const auto v = protocolByPoints(2, 31, 2, 0, 200, Values{4, 0.5L, 20, 199.8L}, results);
    ASSERT_EQ(v.result, VESK_OK);
    EXPECT_EQ(v.text, "удовлетворяет заданному классу допуска/удовлетворяет классу 0.50 %.");
    // Errors are reduced to the span. 4 mA reads 0, and (0 − 0.5) / 200 × 100 = −0.25. 20 mA reads
    // 200, and (200 − 199.8) / 200 × 100 = 0.1.
    EXPECT_NEAR(double(results[0]), -0.25, 1e-15);
    // 0.5 is the tolerance of the requested class, which the text writes as 0.50 %.
    EXPECT_EQ(results[1], 0.5L);
    EXPECT_NEAR(double(results[2]), 0.1, 1e-15);
    EXPECT_EQ(results[3], 0.5L);
    // Two current points write four results; the fifth keeps its fill.
    EXPECT_EQ(results[4], kNoValue);

    // The same results vector is reused and only the text is checked; current verdicts end with a
    // full stop.
    const auto none = protocolByPoints(2, 32, 0, 0, 100, Values{0, 0, 10, 47}, results);
    ASSERT_EQ(none.result, VESK_OK);
    EXPECT_EQ(none.text, "не удовлетворяет заданному классу допуска/не удовлетворяет ни одному классу допуска.");
}

TEST(ProtocolByPoints, RefusedArguments)
{
    struct Case {
        std::string what;
        uint8_t count;
        uint8_t code;
        uint8_t cls;
        long double lo, hi;
        Values points;
        size_t results;
    };
    // Resistance needs six results and current four, so five and three are too few. Class index 3
    // is out of range for resistance and thermocouple, and 6 for current. Three resistance points,
    // one thermocouple point, a falling range and an emf with no conversion are all refused.
    const Case cases[] = {
        {"three points of a resistance thermometer", 3, 15, 0, 0, 0, {100, 0, 138.5L, 100, 119, 50}, 6},
        {"resistance class index 3", 2, 15, 3, 0, 0, {100, 0, 138.5L, 100}, 6},
        {"too few resistance results", 2, 15, 0, 0, 0, {100, 0, 138.5L, 100}, 5},
        {"too few points", 2, 15, 0, 0, 0, {100, 0, 138.5L}, 6},
        {"one thermocouple point", 1, 18, 0, 0, 0, {4, 100}, 2},
        {"thermocouple class index 3", 2, 18, 3, 0, 0, {4, 100, 8, 200}, 4},
        {"thermocouple point out of conversion", 2, 18, 0, 0, 0, {4, 100, -7, 200}, 4},
        {"current class index 6", 2, 31, 6, 0, 100, {4, 0, 20, 100}, 4},
        {"falling current range", 2, 31, 0, 100, 0, {4, 0, 20, 100}, 4},
        {"too few current results", 2, 31, 0, 0, 100, {4, 0, 20, 100}, 3},
    };
    for (const Case& c : cases) {
        Values results(c.results, kNoValue);
        const auto v = protocolByPoints(c.count, c.code, c.cls, c.lo, c.hi, c.points, results);
        EXPECT_EQ(v.result, VESK_ERR_CALC_REFUSED) << c.what;
        EXPECT_EQ(v.text, "") << c.what;
    }
}

TEST(ProtocolByPoints, OtherCodesAreBadArgumentsAndTouchNothing)
{
    // These four codes are not handled here; the call returns bad argument before writing any
    // result.
    for (uint8_t code : {0, 33, 34, 52}) {
        Values results(4, kNoValue);
        const auto v = protocolByPoints(2, code, 0, 0, 100, Values{4, 0, 20, 100}, results);
        EXPECT_EQ(v.result, VESK_ERR_BAD_ARGUMENT);
        EXPECT_EQ(results, Values(4, kNoValue));
    }
}

TEST(ResistanceVerdict, NominalThermometersOfEveryFamilyMeetClassA)
{
    // Codes 1 to 17 are each fed their own nominal signals at 0 and 100, so every family's nominal
    // characteristic must be judged class A.
    for (uint8_t code = 1; code <= 17; ++code) {
        Values results(6);
        const auto v = protocolByPoints(2, code, 0, 0, 0,
                                        Values{nominalSignal(code, 0), 0, nominalSignal(code, 100), 100}, results);
        ASSERT_EQ(v.result, VESK_OK) << int(code);
        EXPECT_EQ(v.text, kClassA) << int(code);
    }
}

}  // namespace
