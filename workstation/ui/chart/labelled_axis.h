#pragma once
// One side of a chart: the scale the series are drawn on, with its ticks, minor ticks and grid at
// round steps, and beside it their labels in the program's own number format.
#include <Qt>

#include "core/chart/axis_labels.h"
#include "core/chart/chart_navigator.h"

class QCategoryAxis;
class QChart;
class QValueAxis;

namespace workstation::ui {

class LabelledAxis {
public:
    LabelledAxis() = default;
    LabelledAxis(QChart* chart, Qt::Alignment side);

    QValueAxis* scale() const { return scale_; }
    // The range with at most `most` labels; nothing is laid out again while it stays the same.
    void show(const AxisRange& range, AxisLabelFormat format, int most);

private:
    QValueAxis* scale_ = nullptr;
    QCategoryAxis* labels_ = nullptr;
};

}  // namespace workstation::ui
