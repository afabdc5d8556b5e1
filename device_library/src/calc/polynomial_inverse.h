#pragma once
// The argument at which a power series reaches a value: the thermometers whose own coefficients
// give signal as a polynomial of temperature, and the table's characteristics where the direct
// calculation solves them.
#include <optional>
#include <span>

namespace vesk::calc {

// Solves powerSeries(c, t) = y for t from t = 0: first by the fixed-point rule
// t := t - (P(t) - y)/c1, and where that diverges or crawls (steep high-order terms, as a type S
// or R polynomial shows above about 800 degrees Celsius) by Newton's method. nullopt when c1 is 0
// or neither converges.
std::optional<long double> invertPowerSeries(std::span<const long double> c, long double y);

// Solves powerSeries(c, t) = y by Newton's method from `start` along the branch on which c rises;
// nullopt when an iterate leaves that branch (no root on it: a signal beyond the characteristic's
// turning point) or the iteration does not settle.
std::optional<long double> invertRisingSeries(std::span<const long double> c, long double y, long double start);

}  // namespace vesk::calc
