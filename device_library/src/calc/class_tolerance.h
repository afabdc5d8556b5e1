#pragma once
// Tolerance classes: index 0, 1, 2 = A, B, C for resistance thermometers and 1, 2, 3 for
// thermocouples; 0 to 5 = 0.10 % to 2.00 % for the current outputs.
#include <cstdint>
#include <optional>

namespace vesk::calc {

// The permissible deviation of class `cls` for `code`: of R0 in ohm for a resistance thermometer
// (codes 1 to 17), of temperature in degrees Celsius at `t1` for a thermocouple (18 to 29).
// nullopt when the class is not defined for that code at that temperature, or for another code.
// A resistance thermometer's class is defined while its R0 tolerance, turned into degrees by the
// characteristic's slope at 0 degrees Celsius, stays within the class's temperature tolerance.
std::optional<long double> classTolerance(uint8_t code, uint8_t cls, long double t1);

// The deviation of `t` from the reference `tRef` in percent of the range lo..hi, as a unified
// output's error is stated; nullopt when the range is not rising.
std::optional<long double> reducedError(long double t, long double tRef, long double lo, long double hi);

}  // namespace vesk::calc
