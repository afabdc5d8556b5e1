/*
 * Keeps the points of every channel on each trend chart, in one series per chart and channel, each
 * with a running extent of minutes and values. A row adds one point to each of the four charts for
 * its channel. A series at capacity is thinned so that its older half keeps only the lowest and
 * highest point of each group of four. reduced hands the drawing code the points of a time range,
 * cut to at most two per screen column plus one point beyond each edge. Its binary searches need
 * each series to be in ascending minutes.
 */
#include "core/chart/trend_store.h"

#include <algorithm>
#include <cmath>

#include "core/channels/channel_number.h"

namespace workstation {
namespace {

// Appends the smallest and the largest of [first, last) in the order they were measured.
void appendMinMax(std::vector<TrendPoint>& out, const TrendPoint* first, const TrendPoint* last)
{
    const auto [low, high] =
        std::minmax_element(first, last, [](const TrendPoint& a, const TrendPoint& b) { return a.value < b.value; });
    // std::min on the two pointers picks whichever comes first, so the pair stays in time order. A
    // point that is both lowest and highest is added once.
    out.push_back(*std::min(low, high));
    if (low != high) out.push_back(*std::max(low, high));
}

}  // namespace

void TrendExtent::include(const TrendExtent& other)
{
    // An empty extent is ignored. An empty target takes the other extent whole, since its own
    // bounds hold no data.
    if (other.empty) return;
    if (empty) {
        *this = other;
        return;
    }
    minMinutes = std::min(minMinutes, other.minMinutes);
    maxMinutes = std::max(maxMinutes, other.maxMinutes);
    minValue = std::min(minValue, other.minValue);
    maxValue = std::max(maxValue, other.maxValue);
}

// Capacity is rounded down to a multiple of 8 and is at least 8, so half of it splits into whole
// groups of four in thin. Example: 100 becomes 96, and 5 becomes 8.
TrendStore::TrendStore(std::size_t capacity) : capacity_(std::max<std::size_t>(8, capacity / 8 * 8))
{
}

void TrendStore::clear()
{
    for (Series& s : series_) {
        s.points.clear();
        s.extent = {};
    }
}

void TrendStore::addRow(const RowDisplay& row)
{
    add(TrendChart::Value, row.row, row.minutes, row.value);
    add(TrendChart::Temperature, row.row, row.minutes, row.temperature);
    add(TrendChart::Deviation, row.row, row.minutes, row.deviation);
    add(TrendChart::Drift, row.row, row.minutes, row.drift);
}

void TrendStore::add(TrendChart chart, int channel, double minutes, long double value)
{
    // Readings with no value, and channel numbers outside 1 to kChannelCount, are dropped.
    if (isNoValue(value) || channel < 1 || channel > kChannelCount) return;
    Series& s = series(chart, channel);
    // Thinning before the push keeps the size under capacity. With a capacity of 96, the 48 older
    // points shrink to at most 24, so at most 73 points remain after the push.
    if (s.points.size() >= capacity_) thin(s);
    const TrendPoint point{minutes, static_cast<double>(value)};
    s.points.push_back(point);
    // The extent grows with each point and thin never recomputes it, so it still covers points
    // that were thinned away.
    s.extent.include({point.minutes, point.minutes, point.value, point.value, false});
}

void TrendStore::thin(Series& s) const
{
    const std::size_t older = capacity_ / 2;
    std::vector<TrendPoint> kept;
    kept.reserve(capacity_);
    // thin is called only when a series holds at least capacity_ points, so every group of four
    // lies inside it. The newer half is copied unchanged.
    for (std::size_t i = 0; i < older; i += 4) {
        appendMinMax(kept, s.points.data() + i, s.points.data() + i + 4);
    }
    kept.insert(kept.end(), s.points.begin() + static_cast<std::ptrdiff_t>(older), s.points.end());
    s.points.swap(kept);
}

const std::vector<TrendPoint>& TrendStore::points(TrendChart chart, int channel) const
{
    return series(chart, channel).points;
}

TrendExtent TrendStore::extent(TrendChart chart, int channel) const
{
    return series(chart, channel).extent;
}

std::vector<TrendPoint> TrendStore::reduced(TrendChart chart, int channel, double from, double to, int columns) const
{
    const std::vector<TrendPoint>& all = series(chart, channel).points;
    const auto byMinutes = [](const TrendPoint& p, double m) { return p.minutes < m; };
    // first is the first point at or after from, and last is one past the last point at or before
    // to.
    auto first = std::lower_bound(all.begin(), all.end(), from, byMinutes);
    auto last =
        std::upper_bound(all.begin(), all.end(), to, [](double m, const TrendPoint& p) { return m < p.minutes; });
    // Widening by one point on each side lets the line run to the chart edges from points just
    // outside the range.
    if (first != all.begin()) --first;
    if (last != all.end()) ++last;
    std::vector<TrendPoint> out;
    const auto count = static_cast<std::size_t>(last - first);
    // Points are not reduced when the column count or the range is not positive, or when the slice
    // already fits two points per column.
    if (columns <= 0 || to <= from || count <= static_cast<std::size_t>(columns) * 2) {
        out.assign(first, last);
        return out;
    }
    out.reserve(static_cast<std::size_t>(columns) * 2 + 2);
    const double perColumn = (to - from) / columns;
    // Example: from minute 0 to minute 60 over 30 columns, perColumn is 2 and minute 5 lands in
    // column 2. The edge points land in columns -1 and 30, each as its own group.
    auto column = [&](const TrendPoint& p) { return std::floor((p.minutes - from) / perColumn); };
    for (auto start = first; start != last;) {
        const double c = column(*start);
        auto end = start + 1;
        // Consecutive points in the same column form one group, which relies on ascending minutes.
        while (end != last && column(*end) == c)
            ++end;
        appendMinMax(out, &*start, &*start + (end - start));
        start = end;
    }
    return out;
}

std::size_t TrendStore::sampleCount() const
{
    std::size_t total = 0;
    for (const Series& s : series_)
        total += s.points.size();
    return total;
}

TrendStore::Series& TrendStore::series(TrendChart chart, int channel)
{
    // Series are laid out chart by chart, with kChannelCount series per chart.
    return series_.at(static_cast<std::size_t>(static_cast<int>(chart) * kChannelCount) + channelIndex(channel));
}

const TrendStore::Series& TrendStore::series(TrendChart chart, int channel) const
{
    return series_.at(static_cast<std::size_t>(static_cast<int>(chart) * kChannelCount) + channelIndex(channel));
}

}  // namespace workstation
