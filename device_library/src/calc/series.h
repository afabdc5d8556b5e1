#pragma once
// Polynomial series of the characteristics, evaluated as they were fitted: powers formed by repeated
// multiplication, u^0 = 1, every coefficient summed (trailing zeros add nothing).
#include <cstddef>
#include <optional>
#include <span>

namespace vesk::calc {

// Sum of c_i x^i; constant where the table derives a bound from a characteristic.
constexpr long double powerSeries(std::span<const long double> c, long double x)
{
    long double sum = 0.0L;
    long double power = 1.0L;
    for (long double ci : c) {
        sum += ci * power;
        power *= x;
    }
    return sum;
}

// d/dx of powerSeries.
constexpr long double powerSeriesSlope(std::span<const long double> c, long double x)
{
    long double sum = 0.0L;
    long double power = 1.0L;
    for (std::size_t i = 1; i < c.size(); ++i) {
        sum += static_cast<long double>(i) * c[i] * power;
        power *= x;
    }
    return sum;
}

// Sum of c_i (ln(x + offset))^i; nullopt when x + offset is not above 0.
std::optional<long double> logSeries(std::span<const long double> c, long double x, long double offset);

// The straight line through (x0, y0) and (x1, y1) at x.
long double interpolate(long double x, long double x0, long double x1, long double y0, long double y1);

}  // namespace vesk::calc
