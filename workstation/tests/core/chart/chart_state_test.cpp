/*
 * Checks ChartState, which collects measured rows per channel, keeps each channel's visibility and
 * colour, and drives a ChartNavigator whose automatic axes follow only the channels shown. Rows go
 * in through addRow and visibility through setChannelVisible, while steps, time windows and the
 * chart choice pass through to the navigator. Each kind of change sends its own signal: points for
 * rows and clearing, channelN for one channel, look for the legend and similar settings, and axes
 * for navigation.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <functional>

#include "core/chart/axis_labels.h"
#include "core/chart/chart_state.h"

namespace workstation {
namespace {

// Channel `no` measured once a minute from minute `from` to `to`, its value `base` plus the minute.
void feed(ChartState& state, int no, int from, int to, double base)
{
    // The value is base plus the minute, so a range is easy to predict: base 100 over minutes 0 to
    // 30 gives 100..130.
    for (int minute = from; minute <= to; ++minute) {
        RowDisplay row;
        row.row = no;
        row.minutes = minute;
        row.value = base + minute;
        // Temperature, deviation and drift are real numbers, so every chart gets a point each
        // minute.
        row.temperature = 20.0L;
        row.deviation = 0.0L;
        row.drift = 0.0L;
        state.addRow(row);
    }
}

// The names of the signals the state sent, in order.
class SignalLog {
public:
    // Records each signal in the order sent, adding the channel number to channel signals.
    explicit SignalLog(ChartState& state)
    {
        QObject::connect(&state, &ChartState::pointsChanged, [this] { names << QStringLiteral("points"); });
        QObject::connect(&state, &ChartState::channelChanged,
                         [this](int no) { names << QStringLiteral("channel%1").arg(no); });
        QObject::connect(&state, &ChartState::lookChanged, [this] { names << QStringLiteral("look"); });
        QObject::connect(&state, &ChartState::axesChanged, [this] { names << QStringLiteral("axes"); });
    }
    QStringList names;
};

// A set of channels to show, in that order, with the axes expected on chart 0.
struct ShownCase {
    const char* name;
    std::vector<int> shown;  // in the order shown
    AxisRange time;
    AxisRange value;
};

// Prints only the case name, so gtest's failure output names the case instead of dumping its
// fields.
void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChartStateShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ChartStateShownTest, AutomaticAxesFollowOnlyTheShownChannels)
{
    ChartState state;
    feed(state, 1, 0, 30, 100.0);
    feed(state, 2, 10, 20, -5.0);
    feed(state, 3, 0, 90, 1000.0);  // never shown
    for (int no : GetParam().shown)
        state.setChannelVisible(true, no);
    EXPECT_EQ(state.navigator().axes(0).time, GetParam().time);
    EXPECT_EQ(state.navigator().axes(0).value, GetParam().value);
}

// With nothing shown, both axes stay at 0..1. Channel 2 alone spans minutes 10..20 and values
// 5..15 (-5 plus 10 to 20). Both channels give the union, 0..30 and 5..130, even when channel 2 is
// shown first.
INSTANTIATE_TEST_SUITE_P(Channels, ChartStateShownTest,
                         ::testing::Values(ShownCase{"None", {}, {0, 1, true}, {0, 1, true}},
                                           ShownCase{"First", {1}, {0, 30, true}, {100, 130, true}},
                                           ShownCase{"Second", {2}, {10, 20, true}, {5, 15, true}},
                                           ShownCase{"Both", {2, 1}, {0, 30, true}, {5, 130, true}}),
                         [](const ::testing::TestParamInfo<ShownCase>& p) { return std::string(p.param.name); });

TEST(ChartStateTest, TheFirstChannelShownSetsThePanLimitAndAManualValueAxisToItsPoints)
{
    ChartState state;
    feed(state, 4, 3, 9, 50.0);
    feed(state, 5, 1, 9, 0.0);
    // With the value axis manual, only the first channel shown sets it: channel 4 over minutes
    // 3..9 with base 50 gives 53..59 and a pan limit of 3.
    state.setAutoY(false);
    state.setChannelVisible(true, 4);
    EXPECT_EQ(state.navigator().axes(0).value, (AxisRange{53, 59, false}));
    EXPECT_EQ(state.navigator().panLimit(), 3.0);
    state.setChannelVisible(true, 5);
    EXPECT_EQ(state.navigator().axes(0).value, (AxisRange{53, 59, false})) << "a second channel leaves the axis";
    EXPECT_EQ(state.navigator().panLimit(), 3.0);
}

TEST(ChartStateTest, ARunsStartClearsThePointsAndTurnsBothScalesBackOn)
{
    ChartState state;
    feed(state, 1, 0, 10, 0.0);
    // The steps turn both toggles off before the clear.
    state.step(ChartStep::ZoomInX);
    state.step(ChartStep::Up);
    // clear drops every sample and turns both automatic toggles back on.
    state.clear();
    EXPECT_EQ(state.store().sampleCount(), 0U);
    EXPECT_TRUE(state.navigator().autoX());
    EXPECT_TRUE(state.navigator().autoY());
}

TEST(ChartStateTest, AClosedProjectGivesDefaultColoursAndHidesEveryChannelButKeepsTheLook)
{
    ChartState state;
    ChartSettings loaded = ChartSettings::defaults();
    loaded.legend = true;
    loaded.threeD = true;
    loaded.colors.fill(0x123456);
    loaded.shown.fill(true);
    // The loaded settings carry a legend, a 3D look, one colour for all channels and every channel
    // shown. resetView keeps the legend and 3D but returns colours and visibility to the defaults.
    state.applyChartSettings(loaded);
    state.resetView();
    ChartSettings expected = ChartSettings::defaults();
    expected.legend = true;
    expected.threeD = true;
    EXPECT_EQ(state.chartSettings(), expected);
    EXPECT_EQ(state.channelColor(16), 0xFFFF00U);  // clAqua
}

TEST(ChartStateTest, TheVisibleLineIsTheChosenChartsWithinItsTimeAxis)
{
    ChartState state;
    // Channel 7 gets 101 rows over minutes 0..100, with temperature 20 plus the minute and
    // deviation kNoValue.
    for (int minute = 0; minute <= 100; ++minute) {
        RowDisplay row;
        row.row = 7;
        row.minutes = minute;
        row.value = 1.0L;
        row.temperature = 20.0L + minute;
        row.deviation = kNoValue;
        row.drift = 0.0L;
        state.addRow(row);
    }
    EXPECT_TRUE(state.visibleLine(7, 1000).empty()) << "hidden";
    state.setChannelVisible(true, 7);
    state.chooseChart(static_cast<int>(TrendChart::Temperature));
    state.chooseTimeWindow(3);  // ten minutes
    const std::vector<TrendPoint> line = state.visibleLine(7, 1000);
    ASSERT_EQ(line.size(), 12U) << "the ten minutes and the next point beyond";
    // The window covers minutes 0..10, so the extra point is minute 11, whose temperature is 20 +
    // 11 = 31.
    EXPECT_EQ(line.back().value, 31.0);
    state.chooseChart(static_cast<int>(TrendChart::Deviation));
    // The deviation chart holds only kNoValue for this channel, so it has no line.
    EXPECT_TRUE(state.visibleLine(7, 1000).empty());
}

struct SteadyCase {
    const char* name;
    double low;  // the values alternate between low and high
    double high;
    bool autoY;
    int zoomIns;  // ZoomInY clicks after the channel is shown
};

void PrintTo(const SteadyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SteadyValueTest : public ::testing::TestWithParam<SteadyCase> {};

// A settled channel's value axis is widened around its values to the last digit of the labels:
// the axis has labels to read, all in the value format, and the line does not fill the height.
TEST_P(SteadyValueTest, HasLabelsAroundTheValue)
{
    const SteadyCase& c = GetParam();
    ChartState state;
    // The values alternate between low and high each minute over 31 rows; only row, minutes and
    // value are set.
    for (int minute = 0; minute <= 30; ++minute) {
        RowDisplay row;
        row.row = 1;
        row.minutes = minute;
        row.value = minute % 2 == 0 ? c.low : c.high;
        state.addRow(row);
    }
    state.setAutoY(c.autoY);
    state.setChannelVisible(true, 1);
    // Sixty ZoomInY clicks would shrink the axis far below the labels' last digit if nothing held
    // it.
    for (int i = 0; i < c.zoomIns; ++i)
        state.step(ChartStep::ZoomInY);

    const AxisRange& value = state.navigator().axes(0).value;
    // The axis stays at least 1e-5 wide, one unit of the fifth decimal, and is centred on the
    // midpoint of the two values.
    EXPECT_GE(value.max - value.min, 1e-5);
    EXPECT_NEAR((value.min + value.max) / 2, (c.low + c.high) / 2, 1e-9);
    const std::vector<AxisLabel> labels = axisLabels(value.min, value.max, 8, kValueLabels);
    ASSERT_FALSE(labels.empty());
    // A value label is an optional minus, digits grouped in threes by spaces, and exactly five
    // decimals.
    const QRegularExpression valueForm(QStringLiteral("^-?\\d{1,3}( \\d{3})*\\.\\d{5}$"));
    for (const AxisLabel& label : labels)
        EXPECT_TRUE(valueForm.match(label.text).hasMatch()) << label.text.toStdString();
    // One label falls on the settled value itself.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const AxisLabel& label) { return label.text == QStringLiteral("109.73465"); }));
}

// The flat cases have no spread. The BelowTheLastDigit values differ only past the fifth decimal.
// The zoomed case differs by 1e-4 and is zoomed in sixty times.
INSTANTIATE_TEST_SUITE_P(Values, SteadyValueTest,
                         ::testing::Values(SteadyCase{"Flat", 109.73465, 109.73465, true, 0},
                                           SteadyCase{"FlatOnAManualAxis", 109.73465, 109.73465, false, 0},
                                           SteadyCase{"BelowTheLastDigit", 109.734652, 109.734658, true, 0},
                                           SteadyCase{"BelowTheLastDigitOnAManualAxis", 109.734652, 109.734658, false,
                                                      0},
                                           SteadyCase{"ZoomedInFarBelowTheLastDigit", 109.7346, 109.7347, true, 60}),
                         [](const ::testing::TestParamInfo<SteadyCase>& p) { return std::string(p.param.name); });

struct SignalCase {
    const char* name;
    std::function<void(ChartState&)> change;
    QStringList sent;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChartStateSignalTest : public ::testing::TestWithParam<SignalCase> {};

// A run's rows reach the page only as "points", which it draws later, never within the run's call.
TEST_P(ChartStateSignalTest, EachChangeIsAnnouncedByItsOwnSignal)
{
    ChartState state;
    SignalLog log(state);
    // The log connects before the change runs, so it holds exactly the signals the change sent.
    GetParam().change(state);
    EXPECT_EQ(log.names, GetParam().sent);
}

// Default settings with only the legend turned on, so loading them changes the look.
ChartSettings withLegend()
{
    ChartSettings settings = ChartSettings::defaults();
    settings.legend = true;
    return settings;
}

// Two channel signals for each channel from 1 to kChannelCount, in channel order, matching what a
// settings load sends.
QStringList everyChannel()
{
    QStringList names;
    for (int no = 1; no <= kChannelCount; ++no)
        names << QStringLiteral("channel%1").arg(no) << QStringLiteral("channel%1").arg(no);
    return names;
}

// Each single change sends one signal of its own kind. LoadedLookAlike loads settings with the
// same look a new state has, so no look signal comes before the channel pairs.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChartStateSignalTest,
    ::testing::Values(SignalCase{"RunStart", [](ChartState& s) { s.clear(); }, {"points"}},
                      SignalCase{"Row", [](ChartState& s) { feed(s, 1, 0, 0, 0.0); }, {"points"}},
                      SignalCase{"ClearButton", [](ChartState& s) { s.clearPoints(); }, {"points"}},
                      SignalCase{"Shown", [](ChartState& s) { s.setChannelVisible(true, 9); }, {"channel9"}},
                      SignalCase{"Colour", [](ChartState& s) { s.setChannelColor(2, 0x10); }, {"channel2"}},
                      SignalCase{"Legend", [](ChartState& s) { s.setLegend(true); }, {"look"}},
                      SignalCase{"Step", [](ChartState& s) { s.step(ChartStep::Left); }, {"axes"}},
                      SignalCase{"TimeWindow", [](ChartState& s) { s.chooseTimeWindow(2); }, {"axes"}},
                      SignalCase{"Chart", [](ChartState& s) { s.chooseChart(3); }, {"axes"}},
                      SignalCase{"UndoZoom", [](ChartState& s) { s.undoZoom(); }, {"axes"}},
                      SignalCase{"LoadedLegendDiffers", [](ChartState& s) { s.applyChartSettings(withLegend()); },
                                 QStringList{"look"} + everyChannel()},
                      SignalCase{"LoadedLookAlike",
                                 [](ChartState& s) { s.applyChartSettings(ChartSettings::defaults()); },
                                 everyChannel()}),
    [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace workstation
