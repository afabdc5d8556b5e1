/*
 * Checks ChartNavigator, which keeps a time range and a value range for each trend chart. It
 * applies steps, zooms and time windows to the chosen chart and mirrors that chart's automatic
 * flags in the autoX and autoY toggles. A manual step turns the stepped axis and its toggle off.
 * An automatic update leaves an axis set by hand in place. undoZoom brings back the axes and
 * toggles from before the mouse zooms.
 */
#include <gtest/gtest.h>

#include "core/chart/chart_navigator.h"

namespace workstation {
namespace {

// Steps produce fractions such as 29.96667, so ranges are compared within this tolerance.
constexpr double kTolerance = 1e-4;

struct StepCase {
    const char* name;
    AxisRange start;
    std::vector<ChartStep> steps;
    double panLimit;
    double min;
    double max;
};

class ChartStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ChartStepTest, MovesTheVisibleChartOnlyAndSwitchesTheToggleOff)
{
    const StepCase& c = GetParam();
    ChartNavigator nav;
    // Only the pan limit matters here; it comes from the first extent's time minimum.
    TrendExtent shown{c.panLimit, c.panLimit + 1, 0, 1, false};
    nav.firstChannelShown(shown);
    // Time steps are checked on the time axis and value steps on the value axis.
    const bool onTime = c.steps.front() == ChartStep::ZoomInX || c.steps.front() == ChartStep::ZoomOutX ||
                        c.steps.front() == ChartStep::Left || c.steps.front() == ChartStep::Right;
    // Chart 0 gets the start range on both axes; the other extents are left empty.
    nav.applyAutomatic({TrendExtent{c.start.min, c.start.max, c.start.min, c.start.max, false}, {}, {}, {}});
    for (ChartStep s : c.steps)
        nav.step(s);
    const AxisRange& axis = onTime ? nav.axes(0).time : nav.axes(0).value;
    EXPECT_NEAR(axis.min, c.min, kTolerance);
    EXPECT_NEAR(axis.max, c.max, kTolerance);
    EXPECT_FALSE(axis.automatic);
    EXPECT_FALSE(onTime ? nav.autoX() : nav.autoY());
    EXPECT_TRUE(onTime ? nav.autoY() : nav.autoX());
    // A step turns automatic off on that kind of axis for chart 3 as well, not only for the chosen
    // chart.
    EXPECT_FALSE(onTime ? nav.axes(3).time.automatic : nav.axes(3).value.automatic);
    EXPECT_EQ(onTime ? nav.axes(3).time.max : nav.axes(3).value.max, 1.0);  // hidden charts keep their range
}

// Each step is a thirtieth of the width. Zoom in on time shrinks 0..30 to 0..29, and zoom out
// grows it to 0..31. Right then moves 0..29 by 29/30 = 0.96667. Left moves 6..36 by one but stops
// at the pan limit, so 0.5..30.5 lands on 0..30. Value steps move each end by 0.1, which is 3/30.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChartStepTest,
    ::testing::Values(StepCase{"ZoomInX", {0, 30}, {ChartStep::ZoomInX}, 0, 0, 29},
                      StepCase{
                          "ZoomInXThenRight", {0, 30}, {ChartStep::ZoomInX, ChartStep::Right}, 0, 0.96667, 29.96667},
                      StepCase{"LeftStopsAtPanLimit", {0.5, 30.5}, {ChartStep::Left}, 0, 0, 30},
                      StepCase{"LeftFarFromPanLimit", {6, 36}, {ChartStep::Left}, 0, 5, 35},
                      StepCase{"ZoomOutX", {0, 30}, {ChartStep::ZoomOutX}, 0, 0, 31},
                      StepCase{"ZoomOutY", {0, 3}, {ChartStep::ZoomOutY}, 0, -0.1, 3.1},
                      StepCase{"ZoomInY", {0, 3}, {ChartStep::ZoomInY}, 0, 0.1, 2.9},
                      StepCase{"Down", {0, 3}, {ChartStep::Down}, 0, 0.1, 3.1},
                      StepCase{"Up", {0, 3}, {ChartStep::Up}, 0, -0.1, 2.9}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.name); });

TEST(ChartNavigatorTest, ATimeWindowShowsItsMinutesOnEveryChartUntilAutomaticIsBack)
{
    ChartNavigator nav;
    nav.chooseTimeWindow(6);  // an hour
    EXPECT_FALSE(nav.autoX());
    for (int chart = 0; chart < kTrendCharts; ++chart) {
        // Every chart's time axis shows 0..60 minutes, marked manual.
        EXPECT_EQ(nav.axes(chart).time, (AxisRange{0, 60, false})) << chart;
    }
    nav.applyAutomatic({TrendExtent{0, 500, 0, 1, false}, {}, {}, {}});
    // An automatic extent no longer moves the time axis while the window holds.
    EXPECT_EQ(nav.axes(0).time.max, 60);

    // Choosing window 0 keeps the window; only turning automatic time back on clears it.
    nav.chooseTimeWindow(0);
    EXPECT_EQ(nav.timeWindow(), 6);
    nav.setAutoX(true);
    EXPECT_EQ(nav.timeWindow(), 0);
    nav.applyAutomatic({TrendExtent{0, 500, 0, 1, false}, {}, {}, {}});
    EXPECT_EQ(nav.axes(0).time, (AxisRange{0, 500, true}));
}

TEST(ChartNavigatorTest, TheFirstChannelShownSetsTheValueAxisToItsPointsAndThePanLimit)
{
    ChartNavigator nav;
    nav.setAutoY(false);
    // Even with the value toggle off, the first channel shown sets the value axis to its points
    // and the pan limit to its first time.
    nav.firstChannelShown(TrendExtent{2.5, 9, 100.25, 100.75, false});
    EXPECT_EQ(nav.axes(0).value, (AxisRange{100.25, 100.75, false}));
    EXPECT_EQ(nav.panLimit(), 2.5);
}

TEST(ChartNavigatorTest, UndoingAMouseZoomRestoresTheAxesAndTheToggles)
{
    ChartNavigator nav;
    nav.chooseTimeWindow(3);
    nav.setAutoX(true);
    // After two zooms, undo still returns to the state before the first zoom.
    nav.mouseZoom({{1, 2, false}, {3, 4, false}});
    nav.mouseZoom({{1.5, 1.8, false}, {3, 3.5, false}});
    EXPECT_FALSE(nav.autoX());
    EXPECT_FALSE(nav.autoY());
    EXPECT_EQ(nav.axes(0).time.max, 1.8);
    nav.undoZoom();
    EXPECT_TRUE(nav.autoX());
    EXPECT_TRUE(nav.autoY());
    EXPECT_TRUE(nav.axes(0).time.automatic);
}

TEST(ChartNavigatorTest, ChoosingAChartShowsItsAxesStateInTheToggles)
{
    ChartNavigator nav;
    // Zooming chart 2 turns its toggles off; choosing chart 1 shows chart 1's automatic axes, and
    // choosing chart 2 again shows its manual ones.
    nav.choose(2);
    nav.mouseZoom({{1, 2, false}, {3, 4, false}});
    nav.choose(1);
    EXPECT_TRUE(nav.autoX());
    nav.choose(2);
    EXPECT_FALSE(nav.autoX());
    EXPECT_FALSE(nav.autoY());
}

}  // namespace
}  // namespace workstation
