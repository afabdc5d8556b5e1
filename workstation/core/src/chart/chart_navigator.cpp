/*
 * Keeps the time and value ranges of each trend chart, plus the automatic flags of the chart in
 * view, and turns user actions into new ranges. Steps, time windows and the axis toggles change
 * the automatic flag of the affected axis on every chart. A mouse zoom changes only the current
 * chart. applyAutomatic later refits only the axes still marked automatic, using data extents.
 * autoX_ and autoY_ mirror the flags of the current chart, and choose and undoZoom reread them.
 * beforeZoom_ holds, per chart, the axes seen before the first mouse zoom until undoZoom restores
 * them.
 */
#include "core/chart/chart_navigator.h"

#include "core/chart/axis_labels.h"

namespace workstation {
namespace {

// Each step moves or resizes an axis by one thirtieth of its current span.
constexpr double kStepsPerRange = 30.0;

double stepOf(const AxisRange& axis)
{
    // Example: a value axis from 10 to 40 gives a step of 1.
    return (axis.max - axis.min) / kStepsPerRange;
}

void shift(AxisRange& axis, double by)
{
    axis.min += by;
    axis.max += by;
}

// A time axis drawn from data: a single moment still gets a range to be drawn in.
AxisRange automaticRange(double low, double high)
{
    // The range is marked automatic so that later refits keep replacing it.
    if (high > low) return {low, high, true};
    // Example: all points at minute 5 give the range 4 to 6.
    return {low - 1.0, high + 1.0, true};
}

// A value axis narrower than the last digit of its labels, widened to that digit either side of
// its middle: it keeps labels to read, and a line steady to that digit is drawn flat.
AxisRange readableValue(double min, double max, bool automatic)
{
    // Example: with a digit of 0.01, a range from 2.000 to 2.004 has its middle at 2.002 and
    // becomes 1.992 to 2.012.
    const double digit = lastDigit(kValueLabels);
    if (max - min >= digit) return {min, max, automatic};
    const double middle = (min + max) / 2.0;
    return {middle - digit, middle + digit, automatic};
}

}  // namespace

void ChartNavigator::choose(int chart)
{
    // Only the index and the flags change; the chart's stored axes are kept as they were.
    current_ = chart;
    autoX_ = visible().time.automatic;
    autoY_ = visible().value.automatic;
}

void ChartNavigator::setAutoX(bool on)
{
    autoX_ = on;
    // Entry 0, which chooseTimeWindow never sets, means no time window is chosen.
    if (on) timeWindow_ = 0;
    for (ChartAxes& a : axes_)
        a.time.automatic = on;
}

void ChartNavigator::setAutoY(bool on)
{
    autoY_ = on;
    for (ChartAxes& a : axes_)
        a.value.automatic = on;
}

void ChartNavigator::chooseTimeWindow(int entry)
{
    // Entry 0 and entries past the table are ignored, leaving the axes and flags unchanged.
    if (entry <= 0 || entry >= static_cast<int>(kChartTimeWindows.size())) return;
    autoX_ = false;
    timeWindow_ = entry;
    for (ChartAxes& a : axes_)
        a.time = {0.0, static_cast<double>(kChartTimeWindows.at(entry)), false};
}

void ChartNavigator::manualTime()
{
    autoX_ = false;
    for (ChartAxes& a : axes_)
        a.time.automatic = false;
}

void ChartNavigator::manualValue()
{
    autoY_ = false;
    for (ChartAxes& a : axes_)
        a.value.automatic = false;
}

void ChartNavigator::step(ChartStep step)
{
    // X zooms and left or right pans act on time; every other step acts on value.
    const bool onTime = step == ChartStep::ZoomOutX || step == ChartStep::ZoomInX || step == ChartStep::Left ||
                        step == ChartStep::Right;
    // The axis is made manual first so that the next applyAutomatic does not overwrite the step.
    onTime ? manualTime() : manualValue();
    AxisRange& time = visible().time;
    AxisRange& value = visible().value;
    // The step size comes from the axis before it changes.
    const double by = stepOf(onTime ? time : value);
    switch (step) {
    // X zooms move only the end, so the start minute stays put.
    case ChartStep::ZoomOutX: time.max += by; break;
    case ChartStep::ZoomInX: time.max -= by; break;
    case ChartStep::ZoomOutY:
        value.max += by;
        value.min -= by;
        break;
    case ChartStep::ZoomInY:
        value.min += by;
        value.max -= by;
        break;
    // Left pans stop at panLimit_. With the time axis at 2 to 32, a step of 1 and a limit of 0,
    // the axis becomes 1 to 31. If time.min is 0.5, the shift is -0.5 and the axis starts exactly
    // at 0.
    case ChartStep::Left: shift(time, time.min - by < panLimit_ ? panLimit_ - time.min : -by); break;
    case ChartStep::Right: shift(time, by); break;
    case ChartStep::Down: shift(value, by); break;
    case ChartStep::Up: shift(value, -by); break;
    }
    // The value axis is rechecked after every step, time steps included, so a zoom-in cannot
    // narrow it below label precision.
    value = readableValue(value.min, value.max, value.automatic);
}

void ChartNavigator::mouseZoom(const ChartAxes& dragged)
{
    // Only the first drag since the last undo saves the axes, so undo goes back past a series of
    // mouse zooms.
    if (!beforeZoom_.at(static_cast<std::size_t>(current_)))
        beforeZoom_.at(static_cast<std::size_t>(current_)) = visible();
    autoX_ = false;
    autoY_ = false;
    // Both dragged axes become manual.
    visible() = {{dragged.time.min, dragged.time.max, false},
                 readableValue(dragged.value.min, dragged.value.max, false)};
}

void ChartNavigator::undoZoom()
{
    std::optional<ChartAxes>& saved = beforeZoom_.at(static_cast<std::size_t>(current_));
    // Without a saved view the axes stay, but the flags are still reread from them.
    if (saved) visible() = *saved;
    saved.reset();
    autoX_ = visible().time.automatic;
    autoY_ = visible().value.automatic;
    if (autoX_) timeWindow_ = 0;
}

void ChartNavigator::firstChannelShown(const TrendExtent& points)
{
    // An empty extent leaves the value axis and the pan limit unchanged.
    if (points.empty) return;
    // This is always the first chart's value axis, whichever chart is current.
    AxisRange& value = axes_.front().value;
    value = readableValue(points.minValue, points.maxValue, value.automatic);
    // The channel's earliest minute becomes the left limit for panning.
    panLimit_ = points.minMinutes;
}

void ChartNavigator::applyAutomatic(const std::array<TrendExtent, kTrendCharts>& shown)
{
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const TrendExtent& e = shown.at(i);
        ChartAxes& a = axes_.at(i);
        // Charts without data keep their current ranges.
        if (e.empty) continue;
        if (a.time.automatic) a.time = automaticRange(e.minMinutes, e.maxMinutes);
        if (a.value.automatic) a.value = readableValue(e.minValue, e.maxValue, true);
    }
}

}  // namespace workstation
