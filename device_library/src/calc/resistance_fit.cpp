/*
 * Fits R = R0 (1 + A t + B t^2) to two measured points with B fixed per metal, then grades the
 * result. metalB supplies B to fitTwoPoints, and assessResistance compares the fit's R0 and W100
 * with the nominal record and its class limits.
 */
#include "calc/resistance_fit.h"

#include <cmath>

#include "calc/best_class.h"
#include "calc/class_tolerance.h"
#include "calc/nsh_record.h"

namespace vesk::calc {
namespace {

// t2 is moved off a zero of the denominator in steps of 1e-7; a handful of steps always suffices.
constexpr int kDenominatorNudges = 1000;

}  // namespace

long double metalB(uint8_t code)
{
    switch (nshRecord(code)->family) {
    case Family::PlatinumP: return -5.87e-7L;
    case Family::PlatinumPt: return -5.65e-7L;
    case Family::Nickel: return 6.76e-6L;
    default: return 0.0L;
    }
}

std::optional<ResistanceFit> fitTwoPoints(long double r1, long double t1, long double r2, long double t2, long double b)
{
    if (!(std::fabs(t2 - t1) >= kMinReferenceSpan)) return std::nullopt;
    // Both formulas divide by t1, so a point at exactly 0 degrees is moved to 1e-7.
    if (t1 == 0.0L) t1 = 1e-7L;
    // Eliminating A from R1 = R0 (1 + A t1 + B t1^2) and R2 = R0 (1 + A t2 + B t2^2) gives R0
    // times this expression = R2 - R1 t2 / t1.
    auto denominator = [&] { return 1.0L - t2 / t1 - b * t1 * t2 + b * t2 * t2; };
    long double f = denominator();
    for (int i = 0; f == 0.0L; ++i) {
        if (i == kDenominatorNudges) return std::nullopt;
        t2 += 1e-7L;
        f = denominator();
    }
    ResistanceFit fit;
    fit.b = b;
    fit.r0 = (r2 - r1 * t2 / t1) / f;
    if (fit.r0 == 0.0L || !std::isfinite(fit.r0)) return std::nullopt;
    fit.a = r1 / (fit.r0 * t1) - 1.0L / t1 - b * t1;
    // W100 is R(100) / R0.
    fit.w100 = 1.0L + 100.0L * fit.a + 1e4L * b;
    if (!std::isfinite(fit.a) || !std::isfinite(fit.w100)) return std::nullopt;
    return fit;
}

ResistanceAssessment assessResistance(uint8_t code, uint8_t requestedClass, const ResistanceFit& fit)
{
    const NshRecord& r = *nshRecord(code);
    const long double deviation = std::fabs(fit.r0 - r.r0);
    ResistanceAssessment out;
    out.results = {fit.r0,   r.r0,          classTolerance(code, requestedClass, 0.0L).value_or(kNoValue),
                   fit.w100, r.w100Nominal, r.w100Limit[requestedClass]};
    out.bestClass = bestClassMetByAll(3, 1, [&](int k, int) {
        const auto tolerance = classTolerance(code, static_cast<uint8_t>(k), 0.0L);
        // The R0 deviation may equal the tolerance, and W100 must not fall below the class limit.
        return tolerance && *tolerance >= deviation && !(fit.w100 < r.w100Limit[k]);
    });
    return out;
}

}  // namespace vesk::calc
