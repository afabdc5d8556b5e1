#include "chart/labelled_axis.h"

#include <QCategoryAxis>
#include <QChart>
#include <QValueAxis>

namespace workstation::ui {
namespace {

constexpr double kBelowStart = 1e-6;
constexpr int kMinorTicks = 4;

}  // namespace

LabelledAxis::LabelledAxis(QChart* chart, Qt::Alignment side)
    : scale_(new QValueAxis(chart)), labels_(new QCategoryAxis(chart))
{
    scale_->setLabelsVisible(false);
    scale_->setMinorTickCount(kMinorTicks);
    scale_->setMinorGridLineVisible(false);
    scale_->setTickType(QValueAxis::TicksDynamic);
    scale_->setTickAnchor(0.0);
    labels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    labels_->setLineVisible(false);
    labels_->setGridLineVisible(false);
    labels_->setTruncateLabels(false);
    chart->addAxis(scale_, side);
    chart->addAxis(labels_, side);
}

void LabelledAxis::show(const AxisRange& range, AxisLabelFormat format, int most)
{
    if (scale_->min() == range.min && scale_->max() == range.max && labels_->count() > 0) return;
    // The step first: the old one over a much wider range would ask for a great many ticks.
    if (range.max > range.min) scale_->setTickInterval(axisLabelStep(range.min, range.max, most, format));
    scale_->setRange(range.min, range.max);
    for (const QString& label : labels_->categoriesLabels())
        labels_->remove(label);
    // Each label closes a category that begins at the one before; the first begins just below the
    // axis, so that a label at its very start is still shown.
    labels_->setStartValue(range.min - (range.max - range.min) * kBelowStart);
    for (const AxisLabel& label : axisLabels(range.min, range.max, most, format))
        labels_->append(label.text, label.value);
    labels_->setRange(range.min, range.max);
}

}  // namespace workstation::ui
