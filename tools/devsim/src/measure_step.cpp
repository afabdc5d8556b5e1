/*
 * Decodes a measure request's ADC pack into per-step settings by letting TADCCfg unpack it. The
 * first byte gives the step count, that many steps from step 0 are marked used, and each step's
 * fields are read back into a MeasureStep.
 */
#include "measure_step.h"

#include <array>

#include "adc/adc_config.h"
#include "vesk.h"

namespace devsim {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;

std::optional<std::vector<MeasureStep>> decodeMeasureSteps(std::span<const uint8_t> pack)
{
    // A count above kStepCount is refused before it can index the used array. A count of 0 can
    // yield an empty list.
    if (pack.empty() || pack[0] > TADCCfg::kStepCount) return std::nullopt;
    const int count = pack[0];
    // The pack names no step numbers: its steps fill a configuration from step 0 on.
    TADCCfg cfg;
    std::array<uint8_t, TADCCfg::kStepCount> used{};
    for (int i = 0; i < count; ++i)
        used[i] = 1;
    // Steps are marked before unpacking, and a non-OK result from either call yields nothing.
    if (cfg.setUseMeasureStep(used) != VESK_OK || cfg.unpackFromBytes(pack) != VESK_OK) return std::nullopt;

    std::vector<MeasureStep> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(MeasureStep{
            .currentOn = cfg.field(i, StepField::StateCurrent) != 0,
            .gainCode = cfg.field(i, StepField::GainFactor),
            .filterCode = cfg.field(i, StepField::FilterFrequency),
            .channel = cfg.field(i, StepField::MeasureChannel),
            .resistorCode = cfg.field(i, StepField::SupportingResistor),
            .currentCode = cfg.field(i, StepField::ValuePolarityCurrent),
            .voltageChannel = cfg.field(i, StepField::VoltageChannel),
            .pause = cfg.field(i, StepField::PauseBeforeMeasure),
            .skipped = cfg.field(i, StepField::AmountMeasurements),
            .averaged = cfg.field(i, StepField::AmountAverage),
        });
    }
    return steps;
}

}  // namespace devsim
