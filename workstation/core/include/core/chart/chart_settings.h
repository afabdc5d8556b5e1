#pragma once
// What a project keeps of the chart page: legend, depth look, and each channel's colour and
// visibility.
#include <array>

#include "core/chart/chart_color.h"

namespace workstation {

struct ChartSettings {
    bool legend = false;
    bool threeD = false;
    std::array<ChartColor, kChannelCount> colors{};  // at channelIndex(no)
    std::array<bool, kChannelCount> shown{};

    // A new project: default colours, every channel hidden.
    static ChartSettings defaults();
    bool operator==(const ChartSettings&) const = default;
};

// The chart state, which owns the settings; the project file reads and writes them through it.
class ChartSettingsOwner {
public:
    virtual ~ChartSettingsOwner() = default;
    virtual ChartSettings chartSettings() const = 0;
    virtual void applyChartSettings(const ChartSettings& settings) = 0;
};

}  // namespace workstation
