/*
 * Tests TrendStore, which keeps time-stamped points for each chart and series number and hands
 * back lines for drawing. addRow spreads one measured row over the Value, Temperature, Deviation
 * and Drift charts and skips fields equal to kNoValue. reduced thins a view to a bounded count
 * while keeping spikes and the points just outside the view. A store built with a cap thins older
 * samples as new ones arrive, keeping extremes, the newest samples and the extent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/chart/trend_store.h"

namespace workstation {
namespace {

// Compares exactly, since the tests look for points stored unchanged, not for approximations.
bool holds(const std::vector<TrendPoint>& points, double minutes, double value)
{
    return std::any_of(points.begin(), points.end(),
                       [&](const TrendPoint& p) { return p.minutes == minutes && p.value == value; });
}

TEST(TrendStoreTest, ARowFeedsTheFourChartsWithItsValueAndSkipsNoValue)
{
    TrendStore store;
    RowDisplay row;
    row.row = 3;
    row.minutes = 1.5;
    row.raw = 0.11L;
    row.value = 0.12L;  // averaged: the chart shows this, not the raw sample
    row.temperature = 25.0L;
    row.deviation = kNoValue;
    row.drift = 0.01L;
    store.addRow(row);

    // The row number, 3, selects the series within each chart.
    ASSERT_EQ(store.points(TrendChart::Value, 3).size(), 1U);
    EXPECT_DOUBLE_EQ(store.points(TrendChart::Value, 3)[0].value, 0.12);
    EXPECT_EQ(store.points(TrendChart::Temperature, 3).size(), 1U);
    EXPECT_TRUE(store.points(TrendChart::Deviation, 3).empty());
    EXPECT_EQ(store.points(TrendChart::Drift, 3).size(), 1U);

    // A value that could not be computed from a valid raw sample draws nothing.
    row.raw = 0.2L;
    row.value = kNoValue;
    store.addRow(row);
    EXPECT_EQ(store.points(TrendChart::Value, 3).size(), 1U);

    store.clear();
    EXPECT_EQ(store.sampleCount(), 0U);
    EXPECT_TRUE(store.extent(TrendChart::Value, 3).empty);
}

TEST(TrendStoreTest, TheReducedLineKeepsAOneSampleSpike)
{
    TrendStore store;
    for (int i = 0; i < 10000; ++i) {
        // Gives 10000 samples one second apart, measured in minutes; only sample 4321 differs, and
        // by a wide margin.
        store.add(TrendChart::Temperature, 1, i / 60.0, i == 4321 ? 500.0L : 20.0L);
    }
    const std::vector<TrendPoint> line = store.reduced(TrendChart::Temperature, 1, 0.0, 9999 / 60.0, 300);
    // The test's bound allows two points for each of the 300, plus one point beyond each edge of
    // the view.
    EXPECT_LE(line.size(), 600U + 2U);
    EXPECT_TRUE(holds(line, 4321 / 60.0, 500.0));
    EXPECT_TRUE(std::is_sorted(line.begin(), line.end(),
                               [](const TrendPoint& a, const TrendPoint& b) { return a.minutes < b.minutes; }));
}

TEST(TrendStoreTest, TheReducedLineRunsToThePointsBeyondTheView)
{
    TrendStore store;
    for (int i = 0; i < 100; ++i)
        store.add(TrendChart::Value, 2, i, i);
    // The view from 10.5 to 20.5 holds samples 11 to 20, and the line adds 10 and 21 beyond its
    // edges, giving 12 points.
    const std::vector<TrendPoint> line = store.reduced(TrendChart::Value, 2, 10.5, 20.5, 1000);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front().minutes, 10.0);
    EXPECT_EQ(line.back().minutes, 21.0);
    EXPECT_EQ(line.size(), 12U);
}

TEST(TrendStoreTest, AtTheCapOlderSamplesThinKeepingEveryExtreme)
{
    constexpr std::size_t kCap = 64;
    TrendStore store(kCap);
    for (int i = 0; i < 10000; ++i) {
        // Odd indexes give 1.0 and even ones 2.0, with one low spike at 7 and one high spike at
        // 5000.
        const double value = i == 7 ? -300.0 : i == 5000 ? 900.0 : (i % 2 ? 1.0 : 2.0);
        store.add(TrendChart::Drift, 16, i, value);
        // Checked after every add, so the cap must hold at each step, not only at the end.
        ASSERT_LE(store.points(TrendChart::Drift, 16).size(), kCap);
    }
    const std::vector<TrendPoint>& kept = store.points(TrendChart::Drift, 16);
    EXPECT_TRUE(holds(kept, 7, -300.0));
    EXPECT_TRUE(holds(kept, 5000, 900.0));
    EXPECT_TRUE(holds(kept, 9999, 1.0));  // the newest stay as measured
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const TrendPoint& a, const TrendPoint& b) { return a.minutes < b.minutes; }));
    // The extent still spans both thinned-in spikes and the last minute.
    const TrendExtent e = store.extent(TrendChart::Drift, 16);
    EXPECT_EQ(e.minValue, -300.0);
    EXPECT_EQ(e.maxValue, 900.0);
    EXPECT_EQ(e.maxMinutes, 9999.0);
    EXPECT_LE(store.memoryBytes(), kCap * TrendStore::kBytesPerSample);
}

}  // namespace
}  // namespace workstation
