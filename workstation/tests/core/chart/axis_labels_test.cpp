/*
 * Checks axis labels. axisLabelText writes a value with spaces between thousands and the decimals
 * of the chosen format. axisLabels places labels at round steps inside a range, never finer than
 * the format's last decimal, and gives none for an empty, reversed or infinite range.
 */
#include <gtest/gtest.h>

#include "core/chart/axis_labels.h"

namespace workstation {

// Lets gtest print a label as its value and quoted text when a comparison fails.
void PrintTo(const AxisLabel& label, std::ostream* out)
{
    *out << label.value << " \"" << label.text.toStdString() << '"';
}

namespace {

struct TextCase {
    const char* name;
    double value;
    AxisLabelFormat format;
    const char* text;
};

class AxisLabelTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(AxisLabelTexts, GroupThousandsAndKeepTheDecimalsOfTheFormat)
{
    EXPECT_EQ(axisLabelText(GetParam().value, GetParam().format), QString::fromUtf8(GetParam().text));
}

// Time labels show up to two decimals and drop trailing zeros (30, 0.5, 29.97), while value labels
// always show five. A tiny negative value that rounds to zero prints without a minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, AxisLabelTexts,
                         ::testing::Values(TextCase{"TimeWhole", 30, kTimeLabels, "30"},
                                           TextCase{"TimeFraction", 0.5, kTimeLabels, "0.5"},
                                           TextCase{"TimeRoundedToTwoDecimals", 29.96667, kTimeLabels, "29.97"},
                                           TextCase{"TimeThousands", 1440, kTimeLabels, "1 440"},
                                           TextCase{"TimeMonth", 43200.25, kTimeLabels, "43 200.25"},
                                           TextCase{"ValueFiveDecimals", 100, kValueLabels, "100.00000"},
                                           TextCase{"ValueThousands", 1234567.125, kValueLabels, "1 234 567.12500"},
                                           TextCase{"ValueNegative", -1234.5, kValueLabels, "-1 234.50000"},
                                           TextCase{"NoNegativeZero", -0.000001, kValueLabels, "0.00000"},
                                           TextCase{"NoNegativeZeroTime", -0.001, kTimeLabels, "0"}),
                         [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(AxisLabels, StandAtRoundStepsWithinTheRange)
{
    // With up to six labels over about 1 to 30 the step is 5, so 5 to 25 fall inside while 0 and
    // 30 fall outside.
    EXPECT_EQ(axisLabels(0.9667, 29.9667, 6, kTimeLabels),
              (std::vector<AxisLabel>{{5, "5"}, {10, "10"}, {15, "15"}, {20, "20"}, {25, "25"}}));
    // Five labels over -0.25 to 0.25 step by 0.1, and zero is written with five decimals.
    EXPECT_EQ(axisLabels(-0.25, 0.25, 5, kValueLabels),
              (std::vector<AxisLabel>{
                  {-0.2, "-0.20000"}, {-0.1, "-0.10000"}, {0, "0.00000"}, {0.1, "0.10000"}, {0.2, "0.20000"}}));
}

TEST(AxisLabels, NeverFinerThanTheLastDecimalShown)
{
    // Ten labels over 0 to 0.02 would need a step below 0.01, the last time decimal shown, so the
    // step stays at 0.01 and gives three labels.
    const std::vector<AxisLabel> labels = axisLabels(0, 0.02, 10, kTimeLabels);
    ASSERT_EQ(labels.size(), 3U);
    EXPECT_EQ(labels[1].text, QStringLiteral("0.01"));
}

TEST(AxisLabels, AnEmptyOrBrokenRangeHasNone)
{
    // Equal ends, reversed ends and an infinite end all give no labels.
    EXPECT_TRUE(axisLabels(5, 5, 6, kTimeLabels).empty());
    EXPECT_TRUE(axisLabels(5, 1, 6, kTimeLabels).empty());
    EXPECT_TRUE(axisLabels(0, std::numeric_limits<double>::infinity(), 6, kTimeLabels).empty());
}

}  // namespace
}  // namespace workstation
