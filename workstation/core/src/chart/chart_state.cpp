/*
 * Qt-facing holder of chart data: a TrendStore of points, per-channel display settings and a
 * ChartNavigator, with signals for changes to points, channels, look and axes. Every change to the
 * data or to which channels are shown ends in fitAxes, and so does every navigator action. fitAxes
 * merges the extents of the shown channels per chart and lets the navigator refit its automatic
 * axes. Navigator actions go through axesMoved, so the refit happens before axesChanged is
 * emitted.
 */
#include "core/chart/chart_state.h"

#include <algorithm>

#include "core/channels/channel_number.h"

namespace workstation {

ChartState::ChartState(QObject* parent) : QObject(parent)
{
}

void ChartState::clear()
{
    store_.clear();
    // Unlike clearPoints, this also returns both axes of every chart to automatic.
    navigator_.setAutoX(true);
    navigator_.setAutoY(true);
    fitAxes();
    emit pointsChanged();
}

void ChartState::addRow(const RowDisplay& row)
{
    store_.addRow(row);
    fitAxes();
    emit pointsChanged();
}

void ChartState::clearPoints()
{
    store_.clear();
    fitAxes();
    emit pointsChanged();
}

bool ChartState::channelShown(int no) const
{
    return settings_.shown.at(channelIndex(no));
}

ChartColor ChartState::channelColor(int no) const
{
    return settings_.colors.at(channelIndex(no));
}

void ChartState::setChannelVisible(bool visible, int no)
{
    settings_.shown.at(channelIndex(no)) = visible;
    // This runs only when the channel just shown is now the sole shown channel. Its extent on the
    // value chart then sets the first chart's value axis and pan limit.
    if (visible && std::count(settings_.shown.begin(), settings_.shown.end(), true) == 1) {
        navigator_.firstChannelShown(store_.extent(TrendChart::Value, no));
    }
    fitAxes();
    emit channelChanged(no);
}

void ChartState::setChannelColor(int no, ChartColor color)
{
    settings_.colors.at(channelIndex(no)) = color;
    emit channelChanged(no);
}

void ChartState::setLegend(bool on)
{
    settings_.legend = on;
    emit lookChanged();
}

void ChartState::setThreeD(bool on)
{
    settings_.threeD = on;
    emit lookChanged();
}

void ChartState::applyChartSettings(const ChartSettings& settings)
{
    // Each setter runs only when its value differs, so lookChanged is emitted only for real
    // changes.
    if (settings.legend != settings_.legend) setLegend(settings.legend);
    if (settings.threeD != settings_.threeD) setThreeD(settings.threeD);
    // For each channel, color is set before visibility, and each emits channelChanged. The
    // visibility call also refits the axes.
    for (std::size_t i = 0; i < settings.colors.size(); ++i) {
        setChannelColor(channelNo(i), settings.colors.at(i));
        setChannelVisible(settings.shown.at(i), channelNo(i));
    }
}

void ChartState::resetView()
{
    // Each channel gets its default color and is hidden, and the axes are refit after each one.
    for (int no = 1; no <= kChannelCount; ++no) {
        setChannelColor(no, defaultChannelColor(no));
        setChannelVisible(false, no);
    }
}

void ChartState::chooseChart(int chart)
{
    navigator_.choose(chart);
    axesMoved();
}

void ChartState::setAutoX(bool on)
{
    navigator_.setAutoX(on);
    axesMoved();
}

void ChartState::setAutoY(bool on)
{
    navigator_.setAutoY(on);
    axesMoved();
}

void ChartState::chooseTimeWindow(int entry)
{
    navigator_.chooseTimeWindow(entry);
    axesMoved();
}

void ChartState::step(ChartStep step)
{
    navigator_.step(step);
    axesMoved();
}

void ChartState::mouseZoom(const ChartAxes& dragged)
{
    navigator_.mouseZoom(dragged);
    axesMoved();
}

void ChartState::undoZoom()
{
    navigator_.undoZoom();
    axesMoved();
}

void ChartState::axesMoved()
{
    fitAxes();
    emit axesChanged();
}

void ChartState::fitAxes()
{
    // Each chart's extent starts empty and grows with the extent of every shown channel on that
    // chart. A chart with nothing shown stays empty, and applyAutomatic leaves its axes alone.
    std::array<TrendExtent, kTrendCharts> shown{};
    for (std::size_t chart = 0; chart < shown.size(); ++chart) {
        for (int no = 1; no <= kChannelCount; ++no) {
            if (channelShown(no)) shown.at(chart).include(store_.extent(static_cast<TrendChart>(chart), no));
        }
    }
    navigator_.applyAutomatic(shown);
}

std::vector<TrendPoint> ChartState::visibleLine(int no, int columns) const
{
    // A hidden channel draws no line.
    if (!channelShown(no)) return {};
    const int chart = navigator_.current();
    const AxisRange& time = navigator_.axes(chart).time;
    // Only the current chart is drawn. The channel's points in its time range are cut to about two
    // per column.
    return store_.reduced(static_cast<TrendChart>(chart), no, time.min, time.max, columns);
}

}  // namespace workstation
