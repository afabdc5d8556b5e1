#pragma once
// The chart page's settings kept as plain values, as the project file reads and writes them.
#include "core/chart/chart_settings.h"

namespace workstation::testing {

class StoredChartSettings : public ChartSettingsOwner {
public:
    ChartSettings chartSettings() const override { return settings; }
    void applyChartSettings(const ChartSettings& s) override { settings = s; }
    ChartSettings settings = ChartSettings::defaults();
};

}  // namespace workstation::testing
