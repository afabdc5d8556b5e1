/*
 * Tests the averaging that drops one reading, the temperature polynomial, and the pack text of the
 * internal thermometer.
 */
#include "protocol/internal_thermometer.h"

#include <gtest/gtest.h>

#include "adc/adc_config.h"

namespace vesk::device {
namespace {

TEST(InternalThermometer, DropsTheFarthestReading)
{
    // The mean of the three is about 21.77, so 25.0 is farthest and the other two average to
    // 20.15.
    EXPECT_NEAR(20.15, static_cast<double>(meanWithoutFarthest({20.1L, 20.2L, 25.0L})), 1e-12);
    // Distances 1, 0, 1: the first of the two farthest goes.
    EXPECT_EQ(21.5L, meanWithoutFarthest({20.0L, 21.0L, 22.0L}));
    EXPECT_EQ(20.0L, meanWithoutFarthest({20.0L, 20.0L, 20.0L}));
}

TEST(InternalThermometer, PolynomialIsNearZeroAtRatioOne)
{
    // The polynomial at ratio 1 gives about -0.036 rather than exactly 0.
    EXPECT_NEAR(-0.036332, static_cast<double>(internalThermometerTemperature(1.0L)), 1e-6);
    EXPECT_NEAR(26.0, static_cast<double>(internalThermometerTemperature(1.1L)), 0.5);
}

TEST(InternalThermometer, ItsPackUsesTheFirstThreeSteps)
{
    adc::TADCCfg cfg;
    // The pack uses three steps, averages 8 samples in step 0, and reproduces its own text
    // unchanged.
    ASSERT_EQ(0, cfg.setPackText(kInternalThermometerPack));
    EXPECT_EQ(3, cfg.usedStepCount());
    EXPECT_EQ(8, cfg.amountAverage(0));
    EXPECT_EQ(kInternalThermometerPack, cfg.packText());
}

}  // namespace
}  // namespace vesk::device
