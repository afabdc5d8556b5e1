/*
 * Tests ReferenceTracker. It gives a reference temperature and the deviation of a measured value
 * from it, either from a fixed temperature or by extending a line through a reference channel's
 * newest two samples. It gives kNoValue wherever either cannot be formed. Also tests reading the
 * fixed-temperature text and the channel number in a reference entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/measurement/reference_tracker.h"

namespace workstation {
namespace {

struct Sampled {
    long double value;
    double time;
};

struct TrackerCase {
    const char* name;
    int source;
    long double fixed;
    // Fed to addSample in order after reset; while source 0 is tracked, a sample replaces the
    // fixed temperature.
    std::vector<Sampled> samples;
    long double measured;
    double at;
    Reference expected;
};

void PrintTo(const TrackerCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceTrackerCases : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(ReferenceTrackerCases, GivesReferenceAndDeviation)
{
    const TrackerCase& c = GetParam();
    ReferenceTracker tracker;
    // Source 0 tracks the fixed temperature; any other number names the channel whose samples
    // follow.
    tracker.reset(c.source, c.fixed, 0.0);
    for (const Sampled& s : c.samples)
        tracker.addSample(s.value, s.time);
    const Reference got = tracker.reference(c.measured, c.at);
    EXPECT_NEAR(static_cast<double>(got.temperature), static_cast<double>(c.expected.temperature), 1e-12);
    EXPECT_NEAR(static_cast<double>(got.deviation), static_cast<double>(c.expected.deviation), 1e-12);
}

// Worked line: samples of 20 at 0 s and 20.5 at 60 s rise 0.5 per 60 s, so at 90 s the reference
// is 20.5 + 0.25 = 20.75, and a measured 21 deviates by 0.25. With one sample the line is flat,
// and of two samples at one instant only the newest counts. A missing newest sample gives no
// reference. A missing older one leaves the newest as a flat reference but gives no deviation.
INSTANTIATE_TEST_SUITE_P(
    Sources, ReferenceTrackerCases,
    ::testing::Values(
        TrackerCase{"fixed_temperature", 0, 25.0L, {}, 25.5L, 10.0, {25.0L, 0.5L}},
        TrackerCase{"fixed_zero_is_a_value", 0, 0.0L, {}, 12.25L, 10.0, {0.0L, 12.25L}},
        TrackerCase{"fixed_without_value", 0, kNoValue, {}, 12.0L, 10.0, {kNoValue, kNoValue}},
        TrackerCase{"fixed_typed_during_the_run_counts", 0, 25.0L, {{30.0L, 5.0}}, 31.0L, 10.0, {30.0L, 1.0L}},
        TrackerCase{"measured_channel_without_value", 0, 25.0L, {}, kNoValue, 10.0, {25.0L, kNoValue}},
        TrackerCase{"channel_before_its_first_sample", 3, 0.0L, {}, 20.0L, 10.0, {kNoValue, kNoValue}},
        TrackerCase{"channel_one_sample", 3, 0.0L, {{20.0L, 0.0}}, 20.5L, 30.0, {20.0L, 0.5L}},
        TrackerCase{"channel_extends_the_line", 3, 0.0L, {{20.0L, 0.0}, {20.5L, 60.0}}, 21.0L, 90.0, {20.75L, 0.25L}},
        TrackerCase{"channel_keeps_the_newest_two",
                    3,
                    0.0L,
                    {{10.0L, 0.0}, {20.0L, 60.0}, {20.5L, 120.0}},
                    21.0L,
                    150.0,
                    {20.75L, 0.25L}},
        TrackerCase{"newest_sample_without_value",
                    3,
                    0.0L,
                    {{20.0L, 0.0}, {kNoValue, 60.0}},
                    21.0L,
                    90.0,
                    {kNoValue, kNoValue}},
        TrackerCase{
            "older_sample_without_value", 3, 0.0L, {{kNoValue, 0.0}, {20.5L, 60.0}}, 21.0L, 90.0, {20.5L, kNoValue}},
        TrackerCase{"two_samples_of_one_instant", 3, 0.0L, {{20.0L, 60.0}, {20.5L, 60.0}}, 21.0L, 90.0, {20.5L, 0.5L}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceTracker, AResetToAChannelOrAForgottenChannelHasNoSamples)
{
    ReferenceTracker tracker;
    tracker.reset(5, 0.0L, 0.0);
    tracker.addSample(20.0L, 0.0);
    tracker.addSample(20.5L, 60.0);
    tracker.forgetSamples();
    EXPECT_EQ(tracker.reference(21.0L, 90.0).temperature, kNoValue);
    tracker.addSample(22.0L, 120.0);
    EXPECT_EQ(tracker.reference(21.0L, 130.0).temperature, 22.0L);
    // forgetSamples clears the samples yet keeps the tracked channel.
    EXPECT_TRUE(tracker.tracksChannel(5));
    EXPECT_FALSE(tracker.tracksChannel(4));
}

TEST(ReferenceText, FixedTemperatureAndComboItems)
{
    EXPECT_EQ(fixedTemperatureOf(QStringLiteral("0.00000")), 0.0L);
    // Spaces are trimmed, and here a comma is taken as the decimal mark.
    EXPECT_EQ(fixedTemperatureOf(QStringLiteral(" 23,5 ")), 23.5L);
    EXPECT_EQ(fixedTemperatureOf(QString()), kNoValue);
    EXPECT_EQ(fixedTemperatureOf(QStringLiteral("abc")), kNoValue);

    // An index of 0 gives 0 whatever the text. Otherwise the two digits in parentheses give the
    // channel, and non-digits give 0.
    EXPECT_EQ(referenceChannelOf(QStringLiteral("T1 (03)"), 1, 2), 3);
    EXPECT_EQ(referenceChannelOf(QStringLiteral("Реперная темп-ра"), 0, 2), 0);
    EXPECT_EQ(referenceChannelOf(QStringLiteral("T1 (03)"), 0, 1), 0);
    EXPECT_EQ(referenceChannelOf(QStringLiteral("T1 (xx)"), 1, 2), 0);
    EXPECT_EQ(referenceChannelOf(QStringLiteral("T1 (16)"), 2, 3), 16);
}

}  // namespace
}  // namespace workstation
