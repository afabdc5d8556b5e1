#pragma once
// The points of the four trend charts of a run, 16 channels each. A line is handed to the chart
// reduced to the plot's width: per pixel column its smallest and largest point, so a one-sample
// spike stays visible however long the run.
//
// Memory is bounded: a series holds at most `capacity` samples of 16 bytes (32768 by default, so
// the 64 series stay under 32 MiB). At the cap the older half is thinned: every four samples
// become their smallest and largest, in time order, so older parts grow coarser but keep every
// extreme.
#include <array>
#include <cstddef>
#include <vector>

#include "core/chart/chart_color.h"
#include "core/measurement/measurement_view.h"

namespace workstation {

struct TrendPoint {
    double minutes = 0.0;
    double value = 0.0;
};

struct TrendExtent {
    double minMinutes = 0.0;
    double maxMinutes = 0.0;
    double minValue = 0.0;
    double maxValue = 0.0;
    bool empty = true;

    void include(const TrendExtent& other);
};

enum class TrendChart { Value, Temperature, Deviation, Drift };
inline constexpr int kTrendCharts = 4;

class TrendStore : public TrendSink {
public:
    static constexpr std::size_t kDefaultCapacity = 32768;
    static constexpr std::size_t kBytesPerSample = sizeof(TrendPoint);

    // capacity: a multiple of 8, at least 8.
    explicit TrendStore(std::size_t capacity = kDefaultCapacity);

    // TrendSink: a row's value, temperature, deviation and drift, each unless it is kNoValue.
    void clear() override;
    void addRow(const RowDisplay& row) override;

    // channel 1..16; minutes never decrease within a run.
    void add(TrendChart chart, int channel, double minutes, long double value);

    const std::vector<TrendPoint>& points(TrendChart chart, int channel) const;
    TrendExtent extent(TrendChart chart, int channel) const;
    // The points within [from, to] reduced to `columns` pixel columns, with the nearest point on
    // either side so the line runs to the plot's edges.
    std::vector<TrendPoint> reduced(TrendChart chart, int channel, double from, double to, int columns) const;

    std::size_t capacity() const { return capacity_; }
    std::size_t sampleCount() const;
    std::size_t memoryBytes() const { return sampleCount() * kBytesPerSample; }

private:
    struct Series {
        std::vector<TrendPoint> points;
        TrendExtent extent;
    };
    Series& series(TrendChart chart, int channel);
    const Series& series(TrendChart chart, int channel) const;
    void thin(Series& series) const;

    std::size_t capacity_;
    std::array<Series, kTrendCharts * kChannelCount> series_;
};

}  // namespace workstation
