/*
 * Tests SampleWindow, which keeps a channel's newest samples. On each add it reports whether it is
 * full, the mean of the raw values, the temperature drift per minute, and whether the channel has
 * settled under a SettlingRule. The window size and rule come with every add. resize keeps the
 * newest samples when the size changes, so a window can shrink or grow between adds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/measurement/sample_window.h"
#include "protocol/real6.h"

namespace workstation {
namespace {

constexpr SettlingRule kRule{0.01L, 1};

// n samples of value i (raw and temperature) at 6-second steps from time 0.
SampleWindow filledWith(int count, int n)
{
    SampleWindow window;
    for (int i = 0; i < count; ++i)
        window.add({static_cast<long double>(i), static_cast<long double>(i), 6.0 * i}, n, kRule);
    return window;
}

std::vector<long double> raws(const SampleWindow& window)
{
    std::vector<long double> out;
    for (const Sample& s : window.samples())
        out.push_back(s.raw);
    return out;
}

struct ResizeCase {
    const char* name;
    int held;
    int from;
    int to;
    std::vector<long double> kept;
    bool nextIsFull;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleWindowResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(SampleWindowResize, KeepsTheNewestSamples)
{
    const ResizeCase& c = GetParam();
    SampleWindow window = filledWith(c.held, c.from);
    window.resize(c.to);
    EXPECT_EQ(raws(window), c.kept);
    // A window left holding exactly `to` samples fills on the next add; ten held of twenty does
    // not.
    EXPECT_EQ(window.add({100.0L, 100.0L, 600.0}, c.to, kRule).full, c.nextIsFull);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SampleWindowResize,
    ::testing::Values(ResizeCase{"ten_held_to_five", 10, 10, 5, {5, 6, 7, 8, 9}, true},
                      ResizeCase{"seven_held_to_five", 7, 10, 5, {2, 3, 4, 5, 6}, true},
                      ResizeCase{"ten_held_to_twenty", 10, 10, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleWindow, FirstDriftAndMeanAtSampleNPlusOne)
{
    SampleWindow window;
    for (int i = 0; i < 3; ++i) {
        const WindowStep step = window.add({1.0L, 20.0L, 6.0 * i}, 3, kRule);
        EXPECT_FALSE(step.full) << i;
        EXPECT_EQ(step.drift, kNoValue) << i;
        EXPECT_FALSE(step.settled) << i;
    }
    // Full only at the fourth add with n of 3. The mean covers the newest three raws, (1 + 1 + 4)
    // / 3 = 2, and the drift is 0 since the temperature is constant.
    const WindowStep fourth = window.add({4.0L, 20.0L, 18.0}, 3, kRule);
    EXPECT_TRUE(fourth.full);
    EXPECT_EQ(fourth.mean, 2.0L);
    EXPECT_EQ(fourth.drift, 0.0L);
}

TEST(SampleWindow, MeanIsHeldAsReal6)
{
    SampleWindow window;
    for (long double raw : {0.1L, 0.2L, 0.4L})
        window.add({raw, 0.0L, 0.0}, 3, kRule);
    const long double mean = window.mean();
    EXPECT_NEAR(static_cast<double>(mean), 0.7 / 3, 1e-11);
    // The mean is stored rounded to Real6, so it differs from the exact long double mean of the
    // raws.
    EXPECT_EQ(vesk::device::roundedToReal6(mean), mean);
    EXPECT_NE(mean, (0.1L + 0.2L + 0.4L) / 3);
}

TEST(SampleWindow, DriftOfAKnownRamp)
{
    // 0.1 °C per minute, sampled every 6 seconds.
    SampleWindow window;
    WindowStep step;
    for (int i = 0; i <= 10; ++i)
        step = window.add({100.0L, 20.0L + 0.01L * i, 6.0 * i}, 10, kRule);
    EXPECT_NEAR(static_cast<double>(step.drift), 0.1, 1e-6);
}

TEST(SampleWindow, SettledOnlyAfterMoreThanTheWaitingTime)
{
    SampleWindow window;
    std::vector<bool> settled;
    for (int i = 0; i <= 5; ++i)
        settled.push_back(window.add({100.0L, 20.0L, 30.0 * i}, 2, kRule).settled);
    // Filled at 30 s; within the limit from then on, so settled once more than 60 s later.
    EXPECT_EQ(settled, (std::vector<bool>{false, false, false, false, true, true}));
}

TEST(SampleWindow, ADriftAboveTheLimitStartsTheWaitAgain)
{
    SampleWindow window;
    std::vector<bool> settled;
    // The jump from 20 to 25 at 150 s pushes the drift over the limit, so settled falls at once.
    // It returns only after the drift has stayed within the limit for longer than the wait again.
    const std::vector<long double> temps = {20, 20, 20, 20, 20, 25, 25, 25, 25, 25};
    for (std::size_t i = 0; i < temps.size(); ++i)
        settled.push_back(window.add({1.0L, temps[i], 30.0 * i}, 2, kRule).settled);
    EXPECT_EQ(settled, (std::vector<bool>{false, false, false, false, true, false, false, false, true, true}));
}

struct NoValueCase {
    const char* name;
    std::vector<Sample> samples;
};

void PrintTo(const NoValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleWindowWithoutValue : public ::testing::TestWithParam<NoValueCase> {};

TEST_P(SampleWindowWithoutValue, GivesNoDriftAndRestartsTheWait)
{
    const NoValueCase& c = GetParam();
    SampleWindow window;
    for (int i = 0; i <= 6; ++i)
        window.add({1.0L, 20.0L, 30.0 * i}, 3, kRule);
    // Seven adds at 30 s steps and one more leave the window settled before the disturbance.
    ASSERT_TRUE(window.add({1.0L, 20.0L, 200.0}, 3, kRule).settled);
    WindowStep step;
    for (const Sample& s : c.samples)
        step = window.add(s, 3, kRule);
    // A temperature without value gives no drift, and so does a window whose samples all share one
    // time and therefore have no span.
    EXPECT_EQ(step.drift, kNoValue);
    EXPECT_FALSE(step.settled);
    // Clean samples again: the wait starts afresh.
    EXPECT_FALSE(window.add({1.0L, 20.0L, 250.0}, 3, kRule).settled);
    // Five further clean adds 30 s apart are enough to settle again.
    for (int i = 1; i < 6; ++i)
        step = window.add({1.0L, 20.0L, 250.0 + 30.0 * i}, 3, kRule);
    EXPECT_TRUE(step.settled);
}

INSTANTIATE_TEST_SUITE_P(Windows, SampleWindowWithoutValue,
                         ::testing::Values(NoValueCase{"temperature_without_value", {{kNoValue, kNoValue, 210.0}}},
                                           NoValueCase{
                                               "all_at_one_instant",
                                               {{1.0L, 20.0L, 210.0}, {1.0L, 20.0L, 210.0}, {1.0L, 20.0L, 210.0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleWindow, ARawWithoutValueInTheWindowGivesNoMeanUntilItLeaves)
{
    SampleWindow window;
    window.add({1.0L, 20.0L, 0.0}, 2, kRule);
    // With n of 2, this raw without value stays in the window for the next add and spoils that
    // mean; one add later the window holds 3 and 5, giving 4.
    window.add({kNoValue, 20.0L, 6.0}, 2, kRule);
    EXPECT_EQ(window.add({3.0L, 20.0L, 12.0}, 2, kRule).mean, kNoValue);
    EXPECT_EQ(window.add({5.0L, 20.0L, 18.0}, 2, kRule).mean, 4.0L);
}

}  // namespace
}  // namespace workstation
