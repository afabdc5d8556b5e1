#include "calc/series.h"

#include <cmath>

namespace vesk::calc {

long double powerSeries(std::span<const long double> c, long double x)
{
    long double sum = 0.0L;
    long double power = 1.0L;
    for (long double ci : c) {
        sum += ci * power;
        power *= x;
    }
    return sum;
}

long double powerSeriesSlope(std::span<const long double> c, long double x)
{
    long double sum = 0.0L;
    long double power = 1.0L;
    for (std::size_t i = 1; i < c.size(); ++i) {
        sum += static_cast<long double>(i) * c[i] * power;
        power *= x;
    }
    return sum;
}

std::optional<long double> logSeries(std::span<const long double> c, long double x, long double offset)
{
    const long double u = x + offset;
    if (!(u > 0.0L)) return std::nullopt;
    return powerSeries(c, std::log(u));
}

long double interpolate(long double x, long double x0, long double x1, long double y0, long double y1)
{
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace vesk::calc
