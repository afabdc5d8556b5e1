#include "calc/polynomial_inverse.h"

#include "calc/fixed_point.h"
#include "calc/series.h"

namespace vesk::calc {
namespace {

// Near the edge of its convergence the fixed-point rule crawls (thousands of steps); Newton's
// method reaches the same root in a few, so it takes over after this many.
constexpr int kFixedPointBudget = 100;

}  // namespace

std::optional<long double> invertPowerSeries(std::span<const long double> c, long double y)
{
    if (c.size() < 2 || c[1] == 0.0L) return std::nullopt;
    const long double c1 = c[1];
    auto simple =
        fixedPoint(0.0L, [&](long double t) { return t - (powerSeries(c, t) - y) / c1; }, {kFixedPointBudget, true});
    if (simple) return simple;
    auto newton = [&](long double t) { return t - (powerSeries(c, t) - y) / powerSeriesSlope(c, t); };
    return fixedPoint(0.0L, newton, {kIterationLimit, false});
}

}  // namespace vesk::calc
