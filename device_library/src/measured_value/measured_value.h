#pragma once
// Turning the six averaged ADC results of one measurement into the sensor's signal (Raw:
// resistance in ohm, thermo-emf in mV, current in mA or voltage in mV) and its temperature
// (Value), by how the sensor is wired (the measure mode) and its characteristic code.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "vesk.h"

namespace vesk::device {

// What a value that cannot be had is reported as: 9999.
inline constexpr long double kNoValue = 9999.0L;

struct MeasuredInputs {
    std::array<long double, 6> u{};        // results of steps 0..5; 0 for steps not used
    std::optional<long double> reference;  // the reference resistor of step 0; none for a code above 3
    long double voltageScale = 0;          // corrected value of the 0-300 mV reference
};

struct ConversionRequest {
    uint8_t mode = 0;
    uint8_t code = 0;
    long double lo = 0;
    long double hi = 0;
    long double shunt = 0;
    std::span<const long double> coeffs = {};
};

struct MeasuredValue {
    Real6 raw{};
    Real6 value{};
};

// Raw and Value for modes 1..10; nullopt for any other mode, whose outputs stay as they were.
// A zero divisor, a missing reference resistor, a signal beyond the Real6 range or a refused
// cold-junction calculation gives NoValue in both; a refused temperature only in Value.
std::optional<MeasuredValue> convertMeasured(const MeasuredInputs& in, const ConversionRequest& request);

}  // namespace vesk::device
