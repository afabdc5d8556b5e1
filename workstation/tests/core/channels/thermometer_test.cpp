/*
 * Checks a Thermometer's text form and the calculation set it derives. The text is bar-separated,
 * with each coefficient group joined by semicolons. loadFromString returns false when a line
 * cannot be read but keeps the fields it got before stopping. A created thermometer is marked
 * modified, a full read clears the mark, and after a refused read the mark is still set.
 * calculationSet picks a code and a coefficient array from the kind, the method, the cold-junction
 * settings and the stored coefficient groups.
 */
#include <gtest/gtest.h>

#include "core/channels/thermometer.h"

namespace workstation {
namespace {

// The text of a thermometer created with only a name: every coefficient group is zero and the
// trailing settings are at their defaults.
const QString kNewThermometer =
    QStringLiteral("|Т1|0|0||||0|0;0;0;0;0;0;0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0|0|0|00|1|1|0|");

TEST(ThermometerString, ANewThermometerAndItsRoundTrip)
{
    const Thermometer created(QStringLiteral("Т1"));
    EXPECT_EQ(created.toString(), kNewThermometer);
    EXPECT_TRUE(created.modified);
    // The thermometer is created under another name, so the read must replace the name too.
    Thermometer read(QStringLiteral("x"));
    EXPECT_TRUE(read.loadFromString(kNewThermometer));
    EXPECT_FALSE(read.modified);
    EXPECT_EQ(read.toString(), kNewThermometer);
}

TEST(ThermometerString, CoefficientsKeepFifteenDigitsAndExponents)
{
    Thermometer t(QStringLiteral("R"));
    // Twelve coefficients, including a fifteen-significant-digit value, small exponents and 1e20,
    // must all come back exactly equal.
    t.poly = {100.012345678901, 3.9083e-3, -5.775e-7, -4.183e-12, 0, 0, 0, 0, 0, 0, 0, 1e20};
    Thermometer back;
    ASSERT_TRUE(back.loadFromString(t.toString()));
    EXPECT_EQ(back.poly, t.poly);
    // Small values are written as plain decimals (0.0039083) or with an upper-case E exponent
    // (-5.775E-7).
    EXPECT_TRUE(t.toString().contains(QStringLiteral("|100.012345678901;0.0039083;-5.775E-7;-4.183E-12;")));
    // One third is cut to fifteen significant digits.
    EXPECT_EQ(coefficientText(1.0 / 3.0), QStringLiteral("0.333333333333333"));
}

struct BadCase {
    const char* name;
    QString text;
    // What the thermometer holds after the refused read, as its own string.
    QString after;
};

class ThermometerBadString : public ::testing::TestWithParam<BadCase> {};

TEST_P(ThermometerBadString, IsFalseAndKeepsWhatWasRead)
{
    // Starting from a name and all-seven coefficients makes the expected text show which fields
    // the refused read replaced.
    Thermometer t(QStringLiteral("old"));
    t.poly.fill(7);
    EXPECT_FALSE(t.loadFromString(GetParam().text));
    EXPECT_EQ(t.toString(), GetParam().after);
    EXPECT_TRUE(t.modified);
}

// The default text after the main coefficient list, used to build the expected strings.
const QString kTail = QStringLiteral("|0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0|0|0|00|1|1|0|");
const QString kSevens = QStringLiteral("7;7;7;7;7;7;7;7;7;7;7;7");

// A line without a bar changes nothing. Eleven or thirteen coefficients, or a comma in one of
// them, keep the fields before the list but leave the list at all sevens. A kind above two is
// reset to 0 while reading goes on. In the last case, four out-of-range numbers are each reset to
// 0, while the cable "07" and the fields between stay; every case is still refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThermometerBadString,
    ::testing::Values(
        BadCase{"no_bar", QStringLiteral("T"), QStringLiteral("|old|0|0||||0|") + kSevens + kTail},
        BadCase{"eleven_poly_values", QStringLiteral("|N|1|1|g|t|n|0|1;2;3;4;5;6;7;8;9;10;11|"),
                QStringLiteral("|N|1|1|g|t|n|0|") + kSevens + kTail},
        BadCase{"thirteen_poly_values", QStringLiteral("|N|1|1|g|t|n|0|1;2;3;4;5;6;7;8;9;10;11;12;13|"),
                QStringLiteral("|N|1|1|g|t|n|0|") + kSevens + kTail},
        BadCase{"comma_in_a_value", QStringLiteral("|N|0|0||||0|1,5;0;0;0;0;0;0;0;0;0;0;0|"),
                QStringLiteral("|N|0|0||||0|") + kSevens + kTail},
        BadCase{"kind_above_two_reads_on",
                QStringLiteral("|N|0|3||||0|") + QStringLiteral("1;0;0;0;0;0;0;0;0;0;0;0") + kTail,
                QStringLiteral("|N|0|0||||0|1;0;0;0;0;0;0;0;0;0;0;0") + kTail},
        BadCase{"cj_type_method_resistor_current_out_of_range",
                QStringLiteral("|N|0|1||||5|0;0;0;0;0;0;0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0|4|8|07|0|1|12|"),
                QStringLiteral("|N|0|1||||0|0;0;0;0;0;0;0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0;0;0|0;0;0;0|0|0|07|0|1|0|")}),
    [](const auto& param) { return std::string(param.param.name); });

struct SetCase {
    const char* name;
    int kind;
    int method;
    bool compensation;
    int cjType;
    uint8_t code;
    std::vector<long double> first;  // the leading coefficients
};

class CalculationSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(CalculationSets, CodeAndArray)
{
    // Each group gets distinct values (100 up, 200 up, 300 up), so the array shows which group was
    // taken.
    Thermometer t;
    t.kind = GetParam().kind;
    t.method = GetParam().method;
    t.cjCompensation = GetParam().compensation;
    t.cjType = GetParam().cjType;
    for (size_t i = 0; i < t.poly.size(); ++i)
        t.poly[i] = 100 + static_cast<double>(i);
    for (size_t i = 0; i < t.its90.size(); ++i)
        t.its90[i] = 200 + static_cast<double>(i);
    for (size_t i = 0; i < t.points.size(); ++i)
        t.points[i] = 300 + static_cast<double>(i);
    // minMax is stored as 4, 0, 20, 100.
    t.minMax = {4, 0, 20, 100};
    const CalculationSet set = t.calculationSet();
    EXPECT_EQ(set.code, GetParam().code);
    ASSERT_GE(set.coefficients.size(), GetParam().first.size());
    // Only the leading coefficients are compared; the set may hold more.
    EXPECT_TRUE(std::equal(GetParam().first.begin(), GetParam().first.end(), set.coefficients.begin()));
}

// Resistance gives code 34 with the polynomial and 35 with ITS-90, while three points give 0 with
// no coefficients required. A thermocouple polynomial gives 43 compensated and 36 without. Three
// points give 50 compensated with the points array and 49 without, and a current output gives 51.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationSets,
    ::testing::Values(SetCase{"resistance_polynomial", 0, 0, true, 0, 34, {100, 101}},
                      SetCase{"resistance_its90", 0, 1, true, 0, 35, {200, 201, 202, 203, 204, 205}},
                      SetCase{"resistance_three_points_has_none", 0, 2, true, 0, 0, {}},
                      SetCase{"thermocouple_compensated_type_s", 1, 0, true, 6, 43, {100}},
                      SetCase{"thermocouple_uncompensated", 1, 0, false, 6, 36, {100}},
                      SetCase{"three_points_compensated", 1, 2, true, 6, 50, {300, 301, 302, 303, 304, 305}},
                      SetCase{"three_points_uncompensated", 1, 2, false, 0, 49, {300}},
                      SetCase{"current_output_reordered", 2, 0, true, 0, 51, {4, 20, 0, 100}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CalculationSets, CurrentOutputIsStoredRowByRow)
{
    Thermometer t(QStringLiteral("И"));
    t.kind = KindCurrentOutput;
    t.minMax = {4, 0, 20, 100};
    EXPECT_TRUE(t.toString().contains(QStringLiteral("|4;0;20;100|")));
    // The calculation array swaps the middle pair: the stored 4, 0, 20, 100 becomes 4, 20, 0, 100.
    EXPECT_EQ(t.calculationSet().coefficients, (std::vector<long double>{4, 20, 0, 100}));
}

}  // namespace
}  // namespace workstation
