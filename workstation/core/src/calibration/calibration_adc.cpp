/*
 * Puts the ADC fields of a calibration (measured channel, voltage input, supporting resistor,
 * measuring current) into the device's per-step ADC configuration, and reads them back. Writing
 * gives every step the same value and stops at the first refused field. Reading takes one step as
 * representative.
 */
#include "core/calibration/calibration_adc.h"

#include "core/channels/channel_number.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

namespace {

constexpr uint8_t kKeepSelector = 255;
constexpr uint8_t kCurrentBits = 0x07;
constexpr uint8_t kSelectorVoltage1 = 4;
constexpr uint8_t kSelectorVoltage2 = 3;

using Steps = AdcStepItems;

Steps filled(int value)
{
    Steps steps{};
    steps.fill(static_cast<uint8_t>(value));
    return steps;
}

DeviceStatus applyCurrent(const AdcConfigRef& cfg, int current)
{
    DeviceResult<Steps> steps = cfg.steps(AdcField::ValuePolarityCurrent);
    if (!steps.ok()) return {steps.code};
    for (uint8_t& step : steps.value)
        step = static_cast<uint8_t>((step & ~kCurrentBits) | (current & kCurrentBits));
    return cfg.setSteps(AdcField::ValuePolarityCurrent, steps.value);
}

}  // namespace

DeviceStatus applyCalibrationAdc(const AdcConfigRef& cfg, CalibrationKind kind, const CalibrationAdcFields& fields)
{
    if (const DeviceStatus set = cfg.setSteps(AdcField::MeasureChannel, filled(channelIndex(fields.channel)));
        !set.ok())
        return set;
    if (kind == CalibrationKind::Voltage) {
        Steps selectors = filled(kKeepSelector);
        // Only step 1 selects an input; 255 leaves the others as they are. A voltage kind sets
        // neither resistor nor current.
        selectors[1] = fields.voltage == 0 ? kSelectorVoltage1 : kSelectorVoltage2;
        return cfg.setSteps(AdcField::VoltageChannel, selectors);
    }
    if (const DeviceStatus set = cfg.setSteps(AdcField::SupportingResistor, filled(fields.resistor)); !set.ok())
        return set;
    return applyCurrent(cfg, fields.current);
}

DeviceStatus readCalibrationAdc(const AdcConfigRef& cfg, CalibrationKind kind, CalibrationAdcFields& fields)
{
    const DeviceResult<Steps> channels = cfg.steps(AdcField::MeasureChannel);
    if (!channels.ok()) return {channels.code};
    // A stored index of 16 or more leaves fields.channel unchanged, as a resistor of 4 or more
    // does below.
    if (channels.value[0] < kChannelCount) fields.channel = channelNo(channels.value[0]);
    if (kind == CalibrationKind::Voltage) {
        const DeviceResult<Steps> selectors = cfg.steps(AdcField::VoltageChannel);
        if (!selectors.ok()) return {selectors.code};
        // Any selector other than 4, including 255, reads back as input 1.
        fields.voltage = selectors.value[1] == kSelectorVoltage1 ? 0 : 1;
        return {};
    }
    const DeviceResult<Steps> resistors = cfg.steps(AdcField::SupportingResistor);
    if (!resistors.ok()) return {resistors.code};
    if (resistors.value[0] < 4) fields.resistor = resistors.value[0];
    const DeviceResult<Steps> currents = cfg.steps(AdcField::ValuePolarityCurrent);
    if (!currents.ok()) return {currents.code};
    fields.current = currents.value[0] & kCurrentBits;
    return {};
}

}  // namespace workstation
