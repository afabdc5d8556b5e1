#pragma once
// Polynomial series of the characteristics, evaluated as they were fitted: powers formed by repeated
// multiplication, u^0 = 1, every coefficient summed (trailing zeros add nothing).
#include <optional>
#include <span>

namespace vesk::calc {

// Sum of c_i x^i.
long double powerSeries(std::span<const long double> c, long double x);

// d/dx of powerSeries.
long double powerSeriesSlope(std::span<const long double> c, long double x);

// Sum of c_i (ln(x + offset))^i; nullopt when x + offset is not above 0.
std::optional<long double> logSeries(std::span<const long double> c, long double x, long double offset);

// The straight line through (x0, y0) and (x1, y1) at x.
long double interpolate(long double x, long double x0, long double x1, long double y0, long double y1);

}  // namespace vesk::calc
