#pragma once
// Signal to temperature by the nominal static characteristic `code`: resistance in ohm (codes 1 to
// 17), thermo-emf in mV (18 to 29), current in mA (30 to 32), voltage in mV (33); codes 34 to 51
// convert by the thermometer's own coefficients; code 52 gives 0. Reentrant: no state of its own.
#include <cstdint>
#include <span>

namespace vesk::calc {

// `lo` and `hi` are the temperatures of the output range's ends (codes 30 to 33 and 51 use them;
// every code checks them, so callers without a range pass 0 and 1).
// Returns VESK_OK with `t` in degrees Celsius, or VESK_ERR_CALC_REFUSED. After a refusal `t` is 0,
// or the computed value when only the result's -273 to 4000 degrees check failed.
int32_t directCalc(uint8_t code, long double signal, long double lo, long double hi,
                   std::span<const long double> coeffs, long double& t);

}  // namespace vesk::calc
