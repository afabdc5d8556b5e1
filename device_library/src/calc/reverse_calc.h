#pragma once
// Temperature to the nominal signal of characteristic `code`: resistance in ohm, thermo-emf in mV,
// current in mA or voltage in mV; codes 34 to 51 by the thermometer's own coefficients (the layouts
// of directCalc). Reentrant: no state of its own.
#include <cstdint>
#include <span>

namespace vesk::calc {

// Returns VESK_OK with `signal` set, or VESK_ERR_CALC_REFUSED. After a refusal `signal` is 0, or
// the computed value when only the check against the code's signal limits failed.
// The thermocouple records convert only near the cold junction: their cubics leave the nominal
// characteristic well above it.
int32_t reverseCalc(uint8_t code, long double t, long double lo, long double hi, std::span<const long double> coeffs,
                    long double& signal);

}  // namespace vesk::calc
