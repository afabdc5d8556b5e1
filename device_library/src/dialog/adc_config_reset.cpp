/*
 * Resets every step of a configuration in place. On/off fields become 0 or 1 under KeepWiring and
 * 0 under Full, and gain and filter codes, pauses and both counts become 0. Only a full reset also
 * marks each step used and zeroes the measure channel, reference resistor, current field and
 * voltage channel.
 */
#include "dialog/adc_config_reset.h"

namespace vesk::dialog {
namespace {

using adc::StepField;

constexpr StepField kOnOffFields[] = {StepField::UnsetADC, StepField::AutoCalibrationADC, StepField::UnsetFilter,
                                      StepField::InputBuffer, StepField::StateCurrent};
constexpr StepField kWiringFields[] = {StepField::MeasureChannel, StepField::SupportingResistor,
                                       StepField::ValuePolarityCurrent, StepField::VoltageChannel};
constexpr StepField kZeroedFields[] = {StepField::GainFactor, StepField::FilterFrequency, StepField::PauseBeforeMeasure,
                                       StepField::AmountMeasurements, StepField::AmountAverage};

}  // namespace

void resetSteps(adc::TADCCfg& cfg, ResetKind kind)
{
    const bool full = kind == ResetKind::Full;
    for (int step = 0; step < adc::TADCCfg::kStepCount; ++step) {
        for (StepField f : kOnOffFields)
            cfg.storeField(step, f, !full && cfg.field(step, f) != 0 ? 1 : 0);
        for (StepField f : kZeroedFields)
            cfg.storeField(step, f, 0);
        if (!full) continue;
        cfg.storeUseMeasureStep(step, true);
        for (StepField f : kWiringFields)
            cfg.storeField(step, f, 0);
    }
}

}  // namespace vesk::dialog
