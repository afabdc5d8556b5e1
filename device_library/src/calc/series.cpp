/*
 * Evaluates a power series in ln(x + offset) and the straight line through two points at a given
 * x.
 */
#include "calc/series.h"

#include <cmath>

namespace vesk::calc {

std::optional<long double> logSeries(std::span<const long double> c, long double x, long double offset)
{
    const long double u = x + offset;
    // The negated comparison also rejects NaN, not only zero and below.
    if (!(u > 0.0L)) return std::nullopt;
    return powerSeries(c, std::log(u));
}

long double interpolate(long double x, long double x0, long double x1, long double y0, long double y1)
{
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace vesk::calc
