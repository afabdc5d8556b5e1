#include "calc/polynomial_inverse.h"

#include <limits>

#include "calc/fixed_point.h"
#include "calc/series.h"

namespace vesk::calc {
namespace {

// Near the edge of its convergence the fixed-point rule crawls (thousands of steps); Newton's
// method reaches the same root in a few, so it takes over after this many.
constexpr int kFixedPointBudget = 100;

enum class Branch { Any, Rising };

// Not a number, which ends the iteration, where the slope is 0 or falls on a rising branch.
long double newtonStep(std::span<const long double> c, long double y, long double t, Branch branch)
{
    const long double slope = powerSeriesSlope(c, t);
    if (slope == 0.0L || (branch == Branch::Rising && slope < 0.0L))
        return std::numeric_limits<long double>::quiet_NaN();
    return t - (powerSeries(c, t) - y) / slope;
}

}  // namespace

std::optional<long double> invertPowerSeries(std::span<const long double> c, long double y)
{
    if (c.size() < 2 || c[1] == 0.0L) return std::nullopt;
    const long double c1 = c[1];
    auto simple =
        fixedPoint(0.0L, [&](long double t) { return t - (powerSeries(c, t) - y) / c1; }, {kFixedPointBudget, true});
    if (simple) return simple;
    return fixedPoint(0.0L, [&](long double t) { return newtonStep(c, y, t, Branch::Any); }, {kIterationLimit, false});
}

std::optional<long double> invertRisingSeries(std::span<const long double> c, long double y, long double start)
{
    return fixedPoint(start, [&](long double t) { return newtonStep(c, y, t, Branch::Rising); },
                      {kIterationLimit, false});
}

}  // namespace vesk::calc
