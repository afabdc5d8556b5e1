/*
 * Chooses round, evenly spaced axis label values and formats them. axisLabels takes a 1-2-5 step,
 * never finer than the last decimal shown. It walks the multiples of that step from min to max and
 * drops any label whose text repeats the one before. axisLabelText writes the value as
 * fixed-point, trims trailing zeros down to minDecimals, groups the whole digits in threes with
 * spaces, and drops the minus sign from a zero.
 */
#include "core/chart/axis_labels.h"

#include <algorithm>
#include <cmath>

#include "platform/text/float_format.h"

namespace workstation {
namespace {

constexpr int kGroup = 3;
constexpr int kFixedPrecision = 18;

// For a span of 7 and most = 5, rough is 1.4 and power is 1, so the factor 2 gives a step of 2.
double roundStep(double span, int most)
{
    const double rough = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10.0 * power;
}

QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // "1234567" becomes "1 234 567".
        if (i > 0 && (digits.size() - i) % kGroup == 0) out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

}  // namespace

double lastDigit(AxisLabelFormat format)
{
    // maxDecimals 2 gives 0.01.
    return std::pow(10.0, -format.maxDecimals);
}

QString axisLabelText(double value, AxisLabelFormat format)
{
    QString text = QString::fromStdString(platform::text::formatFixed(value, kFixedPrecision, format.maxDecimals));
    // Exponent forms are returned unchanged.
    if (text.contains(QLatin1Char('E'))) return text;
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype keep = text.size();
        while (keep > point + 1 + format.minDecimals && text.at(keep - 1) == QLatin1Char('0'))
            --keep;
        // With minDecimals 0, "2.500" becomes "2.5" and "3.000" becomes "3".
        if (keep == point + 1) keep = point;
        text.truncate(keep);
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    point = text.indexOf(QLatin1Char('.'));
    const QString whole = point >= 0 ? text.left(point) : text;
    const QString rest = point >= 0 ? text.mid(point) : QString();
    // Text such as "-0.00" has no non-zero digit, so it is shown without its minus sign.
    const bool zero = std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (negative && !zero ? QStringLiteral("-") : QString()) + grouped(whole) + rest;
}

double axisLabelStep(double min, double max, int most, AxisLabelFormat format)
{
    // No step finer than the last decimal shown, so that every label says where it stands.
    return std::max(roundStep(max - min, most), lastDigit(format));
}

std::vector<AxisLabel> axisLabels(double min, double max, int most, AxisLabelFormat format)
{
    std::vector<AxisLabel> labels;
    // Gives no labels for non-finite ends, for max <= min, or for most < 1.
    if (!std::isfinite(min) || !std::isfinite(max) || max <= min || most < 1) return labels;
    const double step = axisLabelStep(min, max, most, format);
    // The tolerance absorbs rounding, so ends lying on a multiple of the step are kept.
    const double tolerance = step * 1e-9;
    for (double k = std::ceil((min - tolerance) / step); k * step <= max + tolerance; k += 1.0) {
        const double value = k * step;
        AxisLabel label{value, axisLabelText(value, format)};
        // After rounding to maxDecimals, neighbouring values can show the same text; only the
        // first is kept.
        if (!labels.empty() && labels.back().text == label.text) continue;
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace workstation
