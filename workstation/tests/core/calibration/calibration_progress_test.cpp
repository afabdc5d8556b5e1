/*
 * Checks calibrationProgress(done, count), the bar value after done of count steps: every step
 * must show a higher value, and the last may fall short of kFullProgress only by what the per-step
 * rounding leaves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/calibration/calibration_engine.h"

namespace workstation {
namespace {

TEST(CalibrationProgress, EveryStepShowsOnTheBarAndTheLastReachesAsFarAsItsRoundingAllows)
{
    // Six steps rise by 17, so the sixth would be 102 and is held at 100; seven rise by 14 and
    // stop at 98.
    const struct {
        int count;
        std::vector<int> steps;
    } cases[] = {
        {1, {100}},
        {2, {50, 100}},
        {3, {33, 66, 99}},
        {4, {25, 50, 75, 100}},
        {5, {20, 40, 60, 80, 100}},
        {6, {17, 34, 51, 68, 85, 100}},
        {7, {14, 28, 42, 56, 70, 84, 98}},
        {8, {12, 24, 36, 48, 60, 72, 84, 96}},
    };
    for (const auto& c : cases) {
        std::vector<int> shown;
        for (int done = 1; done <= c.count; ++done)
            shown.push_back(calibrationProgress(done, c.count));
        EXPECT_EQ(shown, c.steps) << c.count << " steps";
    }
}

TEST(CalibrationProgress, ALongRunEndsOnTheFullMarkWhenItsStepsWouldPassIt)
{
    const struct {
        int count;
        int last;
    } cases[] = {{6, 100}, {11, 99}, {13, 100}, {17, 100}, {40, 80}, {67, 67}, {100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(calibrationProgress(c.count, c.count), c.last) << c.count << " steps";
        // No step of any run may pass the full mark, not only the last.
        for (int done = 1; done <= c.count; ++done)
            EXPECT_LE(calibrationProgress(done, c.count), kFullProgress) << done << " of " << c.count;
    }
}

}  // namespace
}  // namespace workstation
