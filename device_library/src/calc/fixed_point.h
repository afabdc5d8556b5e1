#pragma once
// The iteration that every inverse of a polynomial shares: x := g(x) from a start value until a
// step is at most 1e-5. It refuses after its step budget (10,000 unless a caller has a faster way
// out), at a value that is no longer finite, and at a step larger than the one before, the sign
// that a plain fixed-point rule diverges; Newton's method may take growing steps on its way in from
// afar and so lets them grow.
#include <cmath>
#include <optional>

namespace vesk::calc {

inline constexpr long double kIterationTolerance = 1e-5L;
inline constexpr int kIterationLimit = 10000;

struct IterationRule {
    int maxSteps = kIterationLimit;
    bool stepsMustShrink = true;
};

template <class Step>
std::optional<long double> fixedPoint(long double start, Step g, IterationRule rule = {})
{
    long double x = start;
    long double step = 1e10L;
    for (int k = 1; step > kIterationTolerance; ++k) {
        if (k > rule.maxSteps) return std::nullopt;
        const long double next = g(x);
        if (!std::isfinite(next)) return std::nullopt;
        const long double nextStep = std::fabs(x - next);
        if (rule.stepsMustShrink && nextStep > step) return std::nullopt;
        x = next;
        step = nextStep;
    }
    return x;
}

}  // namespace vesk::calc
