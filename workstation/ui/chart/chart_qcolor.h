#pragma once
// A channel colour as the widgets paint it, and back.
#include <QColor>

#include "core/chart/chart_color.h"

namespace workstation::ui {

inline QColor toQColor(ChartColor color)
{
    return {colorRed(color), colorGreen(color), colorBlue(color)};
}

inline ChartColor toChartColor(const QColor& color)
{
    return chartColorFromRgb(color.red(), color.green(), color.blue());
}

}  // namespace workstation::ui
