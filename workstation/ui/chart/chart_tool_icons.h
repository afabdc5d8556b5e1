#pragma once
// The chart toolbar's pictures, drawn small in the program itself.
#include <QIcon>

namespace workstation::ui {

enum class ChartTool {
    Clear,
    ThreeD,
    Legend,
    Print,
    Save,
    ZoomOutX,
    ZoomInX,
    ZoomOutY,
    ZoomInY,
    Left,
    Right,
    Down,
    Up,
    AutoX,
    AutoY
};

QIcon chartToolIcon(ChartTool tool);

}  // namespace workstation::ui
