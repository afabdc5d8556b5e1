#pragma once
// A standard platinum resistance thermometer by ITS-90 (code 35). Its coefficients: c0 the
// resistance at the triple point of water (0.01 degrees Celsius) in ohm; c1, c2, c3 = a, b, c of
// the deviation function above 0.01 degrees Celsius; c4, c5 = a, b of the one below. Coefficients
// beyond those passed count as 0.
#include <optional>
#include <span>

namespace vesk::calc {

// Temperature in degrees Celsius of a resistance in ohm; nullopt when it has none.
std::optional<long double> its90Temperature(std::span<const long double> c, long double resistance);

// Resistance in ohm at a temperature in degrees Celsius; nullopt when it has none.
std::optional<long double> its90Resistance(std::span<const long double> c, long double t);

}  // namespace vesk::calc
