#include "core/calibration/calibration_adc.h"

#include <array>

namespace workstation {

namespace {

constexpr int32_t kHighStep = 5;
constexpr uint8_t kKeepSelector = 255;
constexpr uint8_t kCurrentBits = 0x07;
constexpr uint8_t kSelectorVoltage1 = 4;
constexpr uint8_t kSelectorVoltage2 = 3;

using Steps = std::array<uint8_t, 6>;

Steps filled(int value)
{
    Steps steps{};
    steps.fill(static_cast<uint8_t>(value));
    return steps;
}

int32_t applyCurrent(const VeskFunctions& vesk, TADCCfgHandle cfg, int current)
{
    Steps steps{};
    if (const int32_t code = vesk.VESK_ADCCfg_GetValuePolarityCurrent(cfg, steps.data(), kHighStep)) return code;
    for (uint8_t& step : steps)
        step = static_cast<uint8_t>((step & ~kCurrentBits) | (current & kCurrentBits));
    return vesk.VESK_ADCCfg_SetValuePolarityCurrent(cfg, steps.data(), kHighStep);
}

}  // namespace

int32_t applyCalibrationAdc(const VeskFunctions& vesk, TADCCfgHandle cfg, CalibrationKind kind,
                            const CalibrationAdcFields& fields)
{
    const Steps channels = filled(fields.channel - 1);
    if (const int32_t code = vesk.VESK_ADCCfg_SetMeasureChannel(cfg, channels.data(), kHighStep)) return code;
    if (kind == CalibrationKind::Voltage) {
        Steps selectors = filled(kKeepSelector);
        selectors[1] = fields.voltage == 0 ? kSelectorVoltage1 : kSelectorVoltage2;
        return vesk.VESK_ADCCfg_SetVoltageChannel(cfg, selectors.data(), kHighStep);
    }
    const Steps resistors = filled(fields.resistor);
    if (const int32_t code = vesk.VESK_ADCCfg_SetSupportingResistor(cfg, resistors.data(), kHighStep)) return code;
    return applyCurrent(vesk, cfg, fields.current);
}

int32_t readCalibrationAdc(const VeskFunctions& vesk, TADCCfgHandle cfg, CalibrationKind kind,
                           CalibrationAdcFields& fields)
{
    Steps steps{};
    if (const int32_t code = vesk.VESK_ADCCfg_GetMeasureChannel(cfg, steps.data(), kHighStep)) return code;
    if (steps[0] + 1 >= 1 && steps[0] + 1 <= 16) fields.channel = steps[0] + 1;
    if (kind == CalibrationKind::Voltage) {
        if (const int32_t code = vesk.VESK_ADCCfg_GetVoltageChannel(cfg, steps.data(), kHighStep)) return code;
        fields.voltage = steps[1] == kSelectorVoltage1 ? 0 : 1;
        return 0;
    }
    if (const int32_t code = vesk.VESK_ADCCfg_GetSupportingResistor(cfg, steps.data(), kHighStep)) return code;
    if (steps[0] < 4) fields.resistor = steps[0];
    if (const int32_t code = vesk.VESK_ADCCfg_GetValuePolarityCurrent(cfg, steps.data(), kHighStep)) return code;
    fields.current = steps[0] & kCurrentBits;
    return 0;
}

}  // namespace workstation
