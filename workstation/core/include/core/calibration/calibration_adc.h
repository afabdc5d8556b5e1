#pragma once
// The fields a calibration dialog keeps in its ADC configuration, and their transfer to and from
// the configuration.
#include <cstdint>

#include "core/calibration/calibration_kind.h"
#include "core/device/adc_config.h"

namespace workstation {

struct CalibrationAdcFields {
    int channel = 1;   // 1 to 16
    int resistor = 0;  // reference-resistor code 0-3 (resistors: the calibrated item; cables: cb3)
    int current = 0;   // measuring-current code 0-7 (resistors and cables)
    int voltage = 0;   // voltages: 0 for № 1, 1 for № 2

    bool operator==(const CalibrationAdcFields&) const = default;
};

// Writes the kind's fields into all six steps; other selectors and the polarity bit are kept.
// The first failure ends it.
DeviceStatus applyCalibrationAdc(const AdcConfigRef& cfg, CalibrationKind kind, const CalibrationAdcFields& fields);
// Reads the kind's fields from step 0 (voltages: step 1's selector); a value out of range keeps
// the field's current value.
DeviceStatus readCalibrationAdc(const AdcConfigRef& cfg, CalibrationKind kind, CalibrationAdcFields& fields);

}  // namespace workstation
