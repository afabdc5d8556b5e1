#pragma once
// The true analogue values inside the simulated device. The device's stored parameters start as
// these values (parameters 0-15), so a library that applies them measures exactly; a test of a
// calibration stores other parameters and lets the library find these.
#include <array>

namespace devsim {

struct DeviceConstants {
    // Reference resistors 15, 150, 1000 ohm and the external one at 20 degrees Celsius, ohm.
    std::array<double, 4> referenceOhm{15.0012, 150.0037, 1000.018, 100.0};
    // Their change per degree Celsius, ohm.
    std::array<double, 4> referenceOhmPerC{0.00003, 0.0003, 0.002, 0.0};
    // Reference voltages at 20 degrees Celsius, mV: [0] the 0-30 mV one, [1] the 0-300 mV one.
    std::array<double, 2> referenceMilliVolt{29.9871, 299.9353};
    std::array<double, 2> referenceMilliVoltPerC{0.0003, 0.003};
    // The internal thermometer: R0 in ohm, in series with dividerOhm, the pair fed from the
    // 0-300 mV reference scaled by dividerScale / ratioFactor, so the library's
    // R = divider x / (dividerScale - x) with x = ratioFactor U(thermometer) / U(reference)
    // gives its resistance back.
    double internalR0 = 100.0;
    double dividerOhm = 1000.0;
    double dividerScale = 1000.0;
    double ratioFactor = 1000.0;
    // Measuring currents of current codes 0-7, mA.
    std::array<double, 8> currentMilliAmp{0.1, 0.2, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0};
    // ADC: bipolar, 24 bits over +-fullScaleMilliVolt after the gain; offset in ADC counts.
    double fullScaleMilliVolt = 2500.0;
    double adcOffsetCounts = 0.0;
};

}  // namespace devsim
