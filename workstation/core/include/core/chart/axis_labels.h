#pragma once
// The texts and places of the chart axes' labels: round steps, thousands grouped by a blank and
// "." as the decimal mark whatever the locale.
#include <QString>

#include <vector>

namespace workstation {

struct AxisLabelFormat {
    int minDecimals = 0;
    int maxDecimals = 2;
};

// Time axis: "#,##0.##", up to two decimals, trailing zeros dropped.
inline constexpr AxisLabelFormat kTimeLabels{0, 2};
// Value axis: "#,##0.00000", always five decimals.
inline constexpr AxisLabelFormat kValueLabels{5, 5};

// One unit of the format's last decimal: 0.00001 for the value axis.
double lastDigit(AxisLabelFormat format);

// 1234.5 with the time format gives "1 234.5"; a value too large for fixed notation keeps its
// exponent form ungrouped.
QString axisLabelText(double value, AxisLabelFormat format);

struct AxisLabel {
    double value = 0.0;
    QString text;
    bool operator==(const AxisLabel&) const = default;
};

// The distance between labels: 1, 2 or 5 times a power of ten, at most `most` labels from min to
// max, never finer than the format's last decimal.
double axisLabelStep(double min, double max, int most, AxisLabelFormat format);

// Labels at the multiples of a step of 1, 2 or 5 times a power of ten that fall within min to max,
// at most `most` of them. Neighbours whose texts would read alike are left out, so every text
// is different.
std::vector<AxisLabel> axisLabels(double min, double max, int most, AxisLabelFormat format);

}  // namespace workstation
