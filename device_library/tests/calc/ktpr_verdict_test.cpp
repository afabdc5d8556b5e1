/*
 * Checks ktprVerdict on a pair of resistance thermometers measured at two or three points. Points
 * arrive as (R1, R2, t) triples, which the call corrects in place for cable resistance. It fills
 * twelve results, writes one error per table row, and returns a code and a three-part
 * '|'-separated text: one part per thermometer, one for the errors. The request gives the point
 * count, code, two class indices, a percent switch and the cable resistance.
 */
#include "calc/ktpr_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/nsh_record.h"
#include "nominal_signal.h"
#include "vesk.h"

namespace {

using vesk::calc::kNoValue;
using vesk::calc::KtprRequest;
using vesk::calc::ktprVerdict;
using Values = std::vector<long double>;

// Texts are compared whole, so these constants must match the returned segments exactly.
const std::string kClassA = "удовлетворяет заданному классу допуска/удовлетворяет классу A";
const std::string kMet = "основная погрешность КТПР удовлетворяет заданным погрешностям";
const std::string kNotMet = "основная погрешность КТПР не удовлетворяет заданным погрешностям";

// (R1, R2, t) per point: thermometer 1 nominal plus offset1, thermometer 2 nominal plus offset2.
Values pairPoints(uint8_t code, std::initializer_list<long double> temperatures, long double offset1,
                  long double offset2)
{
    // Both signals are nominal at each temperature, so the offsets alone set how far each
    // thermometer departs from its characteristic.
    Values points;
    for (long double t : temperatures) {
        points.push_back(nominalSignal(code, t) + offset1);
        points.push_back(nominalSignal(code, t) + offset2);
        points.push_back(t);
    }
    return points;
}

// The four vectors are read in step per row. errors starts at -1, so a row the call never reaches
// stays visible.
struct Table {
    Values tx{50, 100, 150};
    Values dT{2, 2, 10};
    Values permitted{0.02L, 0.02L, 0.02L};
    Values errors = Values(3, -1.0L);

    // The tests read errors after the call, so the rows returned here reach these vectors
    // themselves.
    vesk::calc::KtprRows rows() { return {tx, dT, permitted, errors}; }
};

TEST(KtprVerdict, NominalPairMeetsEverything)
{
    for (uint8_t count : {2, 3}) {
        Table table;
        Values points = pairPoints(15, {0, 100, 200}, 0, 0);
        // Results are preset to kNoValue, so each index checked below must have been written.
        Values results(12, kNoValue);
        const auto v = ktprVerdict({count, 15, 0, 0, false, 0}, points, results, table.rows());
        ASSERT_EQ(v.result, VESK_OK) << int(count);
        EXPECT_EQ(v.text, kClassA + "|" + kClassA + "|" + kMet);
        for (long double e : table.errors)
            EXPECT_NEAR(double(e), 0.0, 0.01);
        EXPECT_NEAR(double(results[0]), 100.0, 1e-6);
        EXPECT_NEAR(double(results[6]), 100.0, 1e-6);
        // This is compared exactly, so the result must be exactly 1.3845.
        EXPECT_EQ(results[11], 1.3845L);
    }
}

// Rows whose two temperatures lie where the two-point model and the nominal characteristic part
// alike, so that only the offset remains.
TEST(KtprVerdict, OffsetOfTheHotThermometerIsItsDifferenceError)
{
    Table table;
    table.tx = {51, 60, 100};
    table.dT = {2, 20, 100};
    // An offset of 0.0039 ohm on thermometer 2 divided by 0.39083 is about 0.00998 degree Celsius,
    // the error expected in every row.
    Values points = pairPoints(15, {0, 100}, 0, 0.0039L);
    Values results(12);
    ASSERT_EQ(ktprVerdict({2, 15, 0, 0, false, 0}, points, results, table.rows()).result, VESK_OK);
    for (long double e : table.errors)
        EXPECT_NEAR(double(e), 0.0039 / 0.39083, 5e-5);

    table.permitted = {0.4L, 0.1L, 0.1L};
    // The points are rebuilt because the first call may have rewritten them.
    points = pairPoints(15, {0, 100}, 0, 0.0039L);
    // As percents, 0.00998 is 0.499 of dT = 2 and 0.0499 of dT = 20. The first exceeds its
    // permitted 0.4, so the third part reads not met.
    const auto v = ktprVerdict({2, 15, 0, 0, true, 0}, points, results, table.rows());
    ASSERT_EQ(v.result, VESK_OK);
    EXPECT_NEAR(double(table.errors[0]), 0.499, 1e-3);
    EXPECT_NEAR(double(table.errors[1]), 0.0499, 1e-4);
    EXPECT_EQ(v.text, kClassA + "|" + kClassA + "|" + kNotMet);
}

TEST(KtprVerdict, PercentOfAZeroDifferenceHasNoValue)
{
    for (long double permitted : {1.0L, kNoValue}) {
        Table table;
        // A zero dT has no percent. The verdict fails when that row has a permitted value and
        // passes when it has none.
        table.dT = {2, 0, 2};
        table.permitted = {1, permitted, 1};
        Values points = pairPoints(15, {0, 100}, 0, 0);
        Values results(12);
        const auto v = ktprVerdict({2, 15, 0, 0, true, 0}, points, results, table.rows());
        ASSERT_EQ(v.result, VESK_OK);
        EXPECT_EQ(table.errors[1], kNoValue);
        EXPECT_EQ(v.text.ends_with(permitted == kNoValue ? kMet : kNotMet), true);
    }
}

TEST(KtprVerdict, CableResistanceIsTakenOffEveryPoint)
{
    Table table;
    const Values measured = pairPoints(15, {0, 100, 200}, 0.1L, 0.1L);
    Values points = measured;
    Values results(12);
    const auto v = ktprVerdict({3, 15, 0, 0, false, 0.1L}, points, results, table.rows());
    ASSERT_EQ(v.result, VESK_OK);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], i % 3 == 2 ? measured[i] : measured[i] - 0.1L) << i;
    EXPECT_EQ(v.text, kClassA + "|" + kClassA + "|" + kMet);
}

TEST(KtprVerdict, EachThermometerGetsItsOwnText)
{
    Table table;
    table.permitted = {1, 1, 1};
    // An offset of 0.08 ohm changes only thermometer 2's text; the errors stay within 1, so the
    // third part is still met.
    Values points = pairPoints(15, {0, 100}, 0, 0.08L);
    Values results(12);
    const auto v = ktprVerdict({2, 15, 0, 0, false, 0}, points, results, table.rows());
    ASSERT_EQ(v.result, VESK_OK);
    EXPECT_EQ(v.text, kClassA + "|не удовлетворяет заданному классу допуска/удовлетворяет классу B|" + kMet);
}

TEST(KtprVerdict, CodesWithoutTwoPointConstantNeedThreePoints)
{
    for (uint8_t code : {6, 9}) {
        Table table;
        Values points = pairPoints(code, {0, 100, 200}, 0, 0);
        Values results(12);
        // Codes 6 and 9 refuse two points and accept three; the points are rebuilt before the
        // second call.
        EXPECT_EQ(ktprVerdict({2, code, 0, 0, false, 0}, points, results, table.rows()).result, VESK_ERR_CALC_REFUSED);
        points = pairPoints(code, {0, 100, 200}, 0, 0);
        EXPECT_EQ(ktprVerdict({3, code, 0, 0, false, 0}, points, results, table.rows()).result, VESK_OK);
    }
}

TEST(KtprVerdict, Refusals)
{
    struct Case {
        std::string what;
        KtprRequest request;
        Values points;
        Table table;
    };
    // Each variant breaks one rule: errors one short, permitted one short, a row at 5000 degrees
    // Celsius, or farOff[4] (the second point's R2) set beyond 1e10.
    Table unequal;
    unequal.errors.pop_back();
    Table shortPermitted;
    shortPermitted.permitted.pop_back();
    Table outOfRange;
    outOfRange.tx = {50, 5000, 100};
    Values farOff = pairPoints(15, {0, 100, 200}, 0, 0);
    farOff[4] = 2e10L;
    const Case cases[] = {
        {"one point", {1, 15, 0, 0, false, 0}, pairPoints(15, {0, 100}, 0, 0), {}},
        {"four points", {4, 15, 0, 0, false, 0}, pairPoints(15, {0, 100, 200, 300}, 0, 0), {}},
        {"class index 3 of thermometer 1", {2, 15, 3, 0, false, 0}, pairPoints(15, {0, 100}, 0, 0), {}},
        {"class index 3 of thermometer 2", {2, 15, 0, 3, false, 0}, pairPoints(15, {0, 100}, 0, 0), {}},
        {"too few point values", {3, 15, 0, 0, false, 0}, pairPoints(15, {0, 100}, 0, 0), {}},
        {"three points with two equal temperatures", {3, 15, 0, 0, false, 0}, pairPoints(15, {0, 100, 100}, 0, 0), {}},
        {"two equal temperatures", {2, 15, 0, 0, false, 0}, pairPoints(15, {100, 100}, 0, 0), {}},
        {"three points with a value beyond 1e10", {3, 15, 0, 0, false, 0}, farOff, {}},
        {"errors shorter than the table", {2, 15, 0, 0, false, 0}, pairPoints(15, {0, 100}, 0, 0), unequal},
        {"permitted errors shorter than the table",
         {2, 15, 0, 0, false, 0},
         pairPoints(15, {0, 100}, 0, 0),
         shortPermitted},
        {"NaN cable",
         {2, 15, 0, 0, false, std::numeric_limits<long double>::quiet_NaN()},
         pairPoints(15, {0, 100}, 0, 0),
         {}},
        {"row outside the characteristic", {2, 15, 0, 0, false, 0}, pairPoints(15, {0, 100}, 0, 0), outOfRange},
    };
    // Each case is taken by value, so every call works on fresh points that it may rewrite.
    for (Case c : cases) {
        Values results(12, kNoValue);
        const auto v = ktprVerdict(c.request, c.points, results, c.table.rows());
        EXPECT_EQ(v.result, VESK_ERR_CALC_REFUSED) << c.what;
        // Every refusal returns an empty text.
        EXPECT_EQ(v.text, "") << c.what;
    }
}

TEST(KtprVerdict, RefusalInTheRowsKeepsTheRowsBeforeAndClearsTheResults)
{
    Table table;
    table.tx = {50, 5000, 100};
    Values points = pairPoints(15, {0, 100}, 0, 0.0039L);
    Values results(12, kNoValue);
    ASSERT_EQ(ktprVerdict({2, 15, 0, 0, false, 0}, points, results, table.rows()).result, VESK_ERR_CALC_REFUSED);
    // Row 0 is written before row 1 is refused, at about 0.00998; row 1 keeps its -1, and every
    // result is set to 0.
    EXPECT_NEAR(double(table.errors[0]), 0.01, 1e-3);
    EXPECT_EQ(table.errors[1], -1.0L);
    EXPECT_EQ(results, Values(12, 0.0L));
}

TEST(KtprVerdict, OtherKindsAreBadArgumentsAndTouchNothing)
{
    Table table;
    const Values measured{4, 4, 100, 8, 8, 200};
    Values points = measured;
    Values results(12, kNoValue);
    // Code 18 gives a bad-argument result, and even with a 0.1 ohm cable set, the points and
    // results stay as given.
    EXPECT_EQ(ktprVerdict({2, 18, 0, 0, false, 0.1L}, points, results, table.rows()).result, VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(points, measured);
    EXPECT_EQ(results, Values(12, kNoValue));
}

}  // namespace
