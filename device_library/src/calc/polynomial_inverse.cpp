#include "calc/polynomial_inverse.h"

#include "calc/fixed_point.h"
#include "calc/series.h"

namespace vesk::calc {

std::optional<long double> invertPowerSeries(std::span<const long double> c, long double y)
{
    if (c.size() < 2 || c[1] == 0.0L) return std::nullopt;
    const long double c1 = c[1];
    auto simple = fixedPoint(0.0L, [&](long double t) { return t - (powerSeries(c, t) - y) / c1; });
    if (simple) return simple;
    auto newton = [&](long double t) { return t - (powerSeries(c, t) - y) / powerSeriesSlope(c, t); };
    return fixedPoint(0.0L, newton, Steps::MayGrow);
}

}  // namespace vesk::calc
