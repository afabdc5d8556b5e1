#pragma once
// The axes of the four trend charts and the toolbar's scaling: zoom and pan steps of a thirtieth
// of the visible range, the automatic toggles, time windows, mouse zoom and its undo.
#include <array>
#include <optional>

#include "core/chart/trend_store.h"

namespace workstation {

struct AxisRange {
    double min = 0.0;
    double max = 1.0;
    bool automatic = true;
    bool operator==(const AxisRange&) const = default;
};

struct ChartAxes {
    AxisRange time;
    AxisRange value;
    bool operator==(const ChartAxes&) const = default;
};

enum class ChartStep { ZoomOutX, ZoomInX, ZoomOutY, ZoomInY, Left, Right, Down, Up };

// Minutes of the time windows; entry 0 means none.
inline constexpr std::array<int, 16> kChartTimeWindows{0,   1,   5,    10,   15,   30,    60,    120,
                                                       360, 720, 1440, 2880, 4320, 10080, 21600, 43200};

class ChartNavigator {
public:
    int current() const { return current_; }
    // The chosen chart becomes the visible one; the toggles take the state of its axes.
    void choose(int chart);

    bool autoX() const { return autoX_; }
    bool autoY() const { return autoY_; }
    // On: a time window is dropped. Every chart's axis follows the toggle.
    void setAutoX(bool on);
    void setAutoY(bool on);

    int timeWindow() const { return timeWindow_; }
    // Entry 0 does nothing; otherwise every chart shows 0 to the window's minutes, manually.
    void chooseTimeWindow(int entry);

    void step(ChartStep step);

    // A drag down-right over the visible chart: both axes manual on the dragged range.
    void mouseZoom(const ChartAxes& dragged);
    // A drag up-left: the axes as before the first mouse zoom; the toggles show their state.
    void undoZoom();

    double panLimit() const { return panLimit_; }
    // The first channel shown on the value chart: its axis set to the channel's points exactly.
    void firstChannelShown(const TrendExtent& points);

    // Fills the automatic axes of every chart from its shown points.
    void applyAutomatic(const std::array<TrendExtent, kTrendCharts>& shown);

    const ChartAxes& axes(int chart) const { return axes_.at(static_cast<std::size_t>(chart)); }

private:
    ChartAxes& visible() { return axes_.at(static_cast<std::size_t>(current_)); }
    void manualTime();
    void manualValue();

    std::array<ChartAxes, kTrendCharts> axes_{};
    std::array<std::optional<ChartAxes>, kTrendCharts> beforeZoom_{};
    int current_ = 0;
    bool autoX_ = true;
    bool autoY_ = true;
    int timeWindow_ = 0;
    double panLimit_ = 0.0;
};

}  // namespace workstation
