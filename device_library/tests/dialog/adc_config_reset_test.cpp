/*
 * Checks that resetSteps, applied to a configuration whose step 0 is switched off and given its
 * own wiring and measuring values, gives the expected result for each reset kind. A full reset
 * turns step 0 back on and zeroes every field checked. KeepWiring leaves the step off, keeps
 * channel, resistor and current, and sets the input buffer to 1. Either result must also come back
 * unchanged when its pack text is parsed again.
 */
#include "dialog/adc_config_reset.h"

#include <gtest/gtest.h>

#include <vector>

#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using vesk::dialog::ResetKind;
using vesk::dialog::resetSteps;
using Bytes = std::vector<uint8_t>;

// Step 0 unused, its input amplifier switch at 7, channel 9, 1000 ohm, 0.5 mA negative, gain 8.
TADCCfg wired()
{
    TADCCfg cfg;
    // A single zero byte leaves step 0 unused, which the KeepWiring case later reads back through
    // stepUsed(0).
    EXPECT_EQ(cfg.setUseMeasureStep(Bytes{0}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::InputBuffer, Bytes{7}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::MeasureChannel, Bytes{9}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::SupportingResistor, Bytes{2}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::ValuePolarityCurrent, Bytes{10}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::GainFactor, Bytes{3}), VESK_OK);
    EXPECT_EQ(cfg.setField(StepField::AmountAverage, Bytes{20}), VESK_OK);
    return cfg;
}

TEST(AdcConfigReset, KindsOfReset)
{
    const struct {
        ResetKind kind;
        bool used;
        uint8_t inputBuffer, channel, resistor, current;
    } cases[] = {{ResetKind::Full, true, 0, 0, 0, 0}, {ResetKind::KeepWiring, false, 1, 9, 2, 10}};
    for (const auto& c : cases) {
        TADCCfg cfg = wired();
        resetSteps(cfg, c.kind);
        EXPECT_EQ(cfg.stepUsed(0), c.used);
        // Six versus five shows that the other five steps count as used after either reset, and
        // only step 0 differs.
        EXPECT_EQ(cfg.usedStepCount(), c.used ? 6 : 5);
        EXPECT_EQ(cfg.field(0, StepField::InputBuffer), c.inputBuffer);
        EXPECT_EQ(cfg.field(0, StepField::MeasureChannel), c.channel);
        EXPECT_EQ(cfg.field(0, StepField::SupportingResistor), c.resistor);
        EXPECT_EQ(cfg.field(0, StepField::ValuePolarityCurrent), c.current);
        // Gain 3 and average 20 from wired must both become zero under either kind; the field is
        // printed so a failure names it.
        for (StepField f : {StepField::GainFactor, StepField::FilterFrequency, StepField::PauseBeforeMeasure,
                            StepField::AmountMeasurements, StepField::AmountAverage})
            EXPECT_EQ(cfg.field(0, f), 0) << static_cast<int>(f);
        // What the reset leaves is still a configuration that its own text reproduces.
        TADCCfg other;
        // ASSERT stops this case if the text does not parse, since the comparison below would then
        // mean nothing.
        ASSERT_EQ(other.setPackText(cfg.packText()), VESK_OK);
        EXPECT_EQ(other, cfg);
    }
}

}  // namespace
