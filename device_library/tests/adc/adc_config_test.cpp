/*
 * Tests TADCCfg's per-step fields: the values of a new configuration, the range each setter
 * accepts, and the 255 keep marker. It also covers how step-used flags are normalized and that
 * arrays longer than six steps are refused. A parameterized suite runs one setter case per field,
 * each starting from a new configuration.
 */
#include "adc/adc_config.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;

// The buffer is sized kStepCount so all six steps are read.
std::vector<uint8_t> fieldOf(const TADCCfg& cfg, StepField f)
{
    std::vector<uint8_t> v(TADCCfg::kStepCount);
    EXPECT_EQ(cfg.getField(f, v), VESK_OK);
    return v;
}

TEST(AdcConfig, NewConfigurationUsesAllStepsWithUnitCounts)
{
    TADCCfg cfg;
    EXPECT_EQ(cfg.usedStepCount(), 6);
    EXPECT_EQ(fieldOf(cfg, StepField::AmountAverage), std::vector<uint8_t>(6, 1));
    EXPECT_EQ(fieldOf(cfg, StepField::PauseBeforeMeasure), std::vector<uint8_t>(6, 1));
    EXPECT_EQ(fieldOf(cfg, StepField::GainFactor), std::vector<uint8_t>(6, 0));
}

struct SetterCase {
    StepField field;
    std::vector<uint8_t> items;
    std::vector<uint8_t> expected;  // all six steps afterwards, starting from a new configuration
};

// Lets gtest name each case by field number and items rather than by raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << "field " << static_cast<int>(c.field) << " items";
    for (uint8_t item : c.items)
        *os << ' ' << int{item};
}

class AdcSetter : public testing::TestWithParam<SetterCase> {};

TEST_P(AdcSetter, StoresInRangeValuesAndKeepsTheRest)
{
    const SetterCase& c = GetParam();
    TADCCfg cfg;
    EXPECT_EQ(cfg.setField(c.field, c.items), VESK_OK);
    EXPECT_EQ(fieldOf(cfg, c.field), c.expected);
}

// Out-of-range items leave a step's earlier value. GainFactor refuses 8 and 255,
// PauseBeforeMeasure and AmountAverage refuse 0 and keep 1, and UnsetADC takes 254. The channel,
// resistor and current limits show as 15/16, 3/4, 10/16 and 6/7, and empty items change nothing.
INSTANTIATE_TEST_SUITE_P(Ranges, AdcSetter,
                         testing::Values(SetterCase{StepField::GainFactor, {3, 8, 255}, {3, 0, 0, 0, 0, 0}},
                                         SetterCase{StepField::GainFactor, {7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7}},
                                         SetterCase{StepField::PauseBeforeMeasure, {0, 254, 255}, {1, 254, 1, 1, 1, 1}},
                                         SetterCase{StepField::AmountAverage, {2, 0, 200}, {2, 1, 200, 1, 1, 1}},
                                         SetterCase{StepField::UnsetADC, {7, 254, 255}, {7, 254, 0, 0, 0, 0}},
                                         SetterCase{StepField::MeasureChannel, {15, 16}, {15, 0, 0, 0, 0, 0}},
                                         SetterCase{StepField::SupportingResistor, {3, 4}, {3, 0, 0, 0, 0, 0}},
                                         SetterCase{StepField::ValuePolarityCurrent, {10, 16}, {10, 0, 0, 0, 0, 0}},
                                         SetterCase{StepField::VoltageChannel, {6, 7}, {6, 0, 0, 0, 0, 0}},
                                         SetterCase{StepField::FilterFrequency, {}, {0, 0, 0, 0, 0, 0}}));

TEST(AdcConfig, KeepMarkerLeavesAnEarlierValue)
{
    TADCCfg cfg;
    ASSERT_EQ(cfg.setField(StepField::MeasureChannel, std::vector<uint8_t>{4, 5, 6}), VESK_OK);
    // 255 at steps 0 and 2 keeps 4 and 6, while 9 replaces 5; the untouched steps stay 0.
    ASSERT_EQ(cfg.setField(StepField::MeasureChannel, std::vector<uint8_t>{255, 9, 255}), VESK_OK);
    EXPECT_EQ(fieldOf(cfg, StepField::MeasureChannel), (std::vector<uint8_t>{4, 9, 6, 0, 0, 0}));
}

TEST(AdcConfig, UseMeasureStepStoresOnlyZeroOrOne)
{
    TADCCfg cfg;
    // Zero stays 0 and every nonzero item, 255 included, becomes 1. Steps beyond the items stay
    // used, so five of six are used.
    ASSERT_EQ(cfg.setUseMeasureStep(std::vector<uint8_t>{0, 255, 7}), VESK_OK);
    std::vector<uint8_t> used(6);
    ASSERT_EQ(cfg.getUseMeasureStep(used), VESK_OK);
    EXPECT_EQ(used, (std::vector<uint8_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(cfg.usedStepCount(), 5);
}

TEST(AdcConfig, SevenItemsAreRefusedWithoutAnyChange)
{
    TADCCfg cfg;
    const TADCCfg before = cfg;
    // Seven items exceed kStepCount, and each call must refuse before touching the configuration
    // or the output buffer.
    const std::vector<uint8_t> seven(7, 3);
    std::vector<uint8_t> out(7, 99);
    EXPECT_EQ(cfg.setField(StepField::MeasureChannel, seven), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(cfg.setUseMeasureStep(std::vector<uint8_t>(7, 0)), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(cfg.getField(StepField::MeasureChannel, out), VESK_ERR_BAD_ARGUMENT);
    EXPECT_EQ(cfg, before);
    EXPECT_EQ(out, std::vector<uint8_t>(7, 99));
}

}  // namespace
