#pragma once
// The step layouts the presets and calibration configurations start from. With the library's own
// defaults (six steps on input 0, no current) every conversion meets a zero divisor, so each
// layout follows the formula of the measuring mode it serves: 1 mA, gain 8, the 150 ohm reference.
#include <cstdint>
#include <vector>

#include "core/device/adc_config.h"

namespace workstation {

// What a step's ADC measures (the step's voltage selector).
enum class AdcInput : uint8_t {
    Input0 = 0,
    Input1 = 1,
    Reference300 = 3,  // the 0-300 mV reference
    Ground = 5,
    ReferenceResistor = 6,
};

struct AdcStep {
    AdcInput input;
    bool current = false;   // measuring current on
    bool reversed = false;  // the current flows the other way
};

using AdcLayout = std::vector<AdcStep>;  // at most six; the steps after them are not used

// Presets 0..7: three-wire, four-wire, thermocouple with cold junction, current output, voltage,
// and the reference resistance thermometer, thermocouple and current output.
const AdcLayout& presetLayout(int preset);
// Calibration configurations 0..2: reference resistors, reference voltages, current cables.
const AdcLayout& calibrationLayout(int configuration);

// Sets every step of the configuration to the layout; success or the first failing code.
DeviceStatus applyLayout(const AdcConfigRef& config, const AdcLayout& layout);

}  // namespace workstation
