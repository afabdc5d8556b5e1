#include "calc/direct_calc.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "calc/calc_limits.h"
#include "calc/code_group.h"
#include "calc/its90_thermometer.h"
#include "calc/nsh_record.h"
#include "calc/polynomial_inverse.h"
#include "calc/quadratic_fit.h"
#include "calc/series.h"
#include "vesk.h"

namespace vesk::calc {
namespace {

using Result = std::optional<long double>;

// The table's direct polynomials: the first segment whose bound is not below x.
Result bySegments(const NshRecord& record, long double x)
{
    for (int i = 0; i < record.segments; ++i) {
        const Segment& s = record.direct[i];
        if (i + 1 < record.segments && !(x <= s.upTo)) continue;
        // A logarithm of an argument not above 0 gives the no-value mark, which the result check
        // refuses and the caller still sees.
        if (s.series == Series::Log) return logSeries(s.c, x, s.offset).value_or(kNoValue);
        return powerSeries(s.c, x);
    }
    return std::nullopt;
}

std::span<const long double> model(const Inversion& v)
{
    return {v.model.data(), v.terms};
}

// Newton's start: the polynomials' value where it lies on the stretch on the side of the root from
// which the iteration does not overshoot, else that end of the stretch.
long double newtonStart(const Inversion& v, long double x, long double polynomial)
{
    const auto above = [&](long double t) { return powerSeries(model(v), t) >= x; };
    const bool onStretch = polynomial >= v.tLow && polynomial <= v.tHigh;
    return onStretch && above(polynomial) == above(v.start) ? polynomial : v.start;
}

// The table's polynomials where they follow the characteristic, the characteristic itself solved
// where they do not.
Result byCharacteristic(const NshRecord& r, long double x)
{
    const Result polynomial = bySegments(r, x);
    for (int i = 0; i < r.inversionCount; ++i) {
        const Inversion& v = r.inversions[i];
        if (!(x > v.rampFrom && x <= v.to)) continue;
        // Where even the polynomials have no value (a logarithm out of its domain) the characteristic
        // has none either; the caller sees the polynomials' mark.
        if (!polynomial || *polynomial == kNoValue) return polynomial;
        const Result solved = invertRisingSeries(model(v), x, newtonStart(v, x, *polynomial));
        if (!solved || x > v.from) return solved;
        return *polynomial + (*solved - *polynomial) * (x - v.rampFrom) / (v.from - v.rampFrom);
    }
    return polynomial;
}

// Codes 1 to 33.
Result byTable(uint8_t code, long double signal, long double lo, long double hi)
{
    const NshRecord& r = *nshRecord(code);
    if (isResistance(code)) return byCharacteristic(r, signal / r.r0);
    if (isThermocouple(code)) return byCharacteristic(r, signal);
    if (isCurrentOutput(code)) return interpolate(signal, r.currentMin, r.currentMax, lo, hi);
    return interpolate(signal, r.voltageMin, r.voltageMax, lo, hi);
}

// W = R/c0 = 1 + c1 t + c2 t^2 + ...
Result polynomialResistance(std::span<const long double> c, long double signal)
{
    if (c[0] == 0.0L) return std::nullopt;
    std::vector<long double> w(c.begin(), c.end());
    w[0] = 1.0L;
    return invertPowerSeries(w, signal / c[0]);
}

// E = a + b t + c t^2 through the points (E1, t1), (E2, t2), (E3, t3).
Result threePointThermocouple(std::span<const long double> c, long double signal)
{
    const auto q = fitCalibrationPoints(c);
    if (!q) return std::nullopt;
    const std::array<long double, 3> e{q->a, q->b, q->c};
    return invertPowerSeries(e, signal);
}

Result currentByCoefficients(std::span<const long double> c, long double signal)
{
    if (c[1] - c[0] == 0.0L) return std::nullopt;
    return interpolate(signal, c[0], c[1], c[2], c[3]);
}

Result byCode(uint8_t code, long double signal, long double lo, long double hi, std::span<const long double> c)
{
    switch (codeGroup(code)) {
    case CodeGroup::Table: return byTable(code, signal, lo, hi);
    case CodeGroup::OwnResistancePolynomial: return polynomialResistance(c, signal);
    case CodeGroup::Its90: return its90Temperature(c, signal);
    case CodeGroup::OwnThermocouplePolynomial: return invertPowerSeries(c, signal);
    case CodeGroup::ThreePointThermocouple: return threePointThermocouple(c, signal);
    case CodeGroup::OwnCurrentRange: return currentByCoefficients(c, signal);
    case CodeGroup::Zero: return 0.0L;
    default: return std::nullopt;
    }
}

}  // namespace

int32_t directCalc(uint8_t code, long double signal, long double lo, long double hi,
                   std::span<const long double> coeffs, long double& t)
{
    t = 0.0L;
    if (!validRange(lo, hi)) return VESK_ERR_CALC_REFUSED;
    if (!withinSignalLimits(code, signal)) return VESK_ERR_CALC_REFUSED;
    if (codeGroup(code) == CodeGroup::Refused) return VESK_ERR_CALC_REFUSED;
    if (!validCoefficients(code, coeffs, Direction::Direct)) return VESK_ERR_CALC_REFUSED;
    const Result value = byCode(code, signal, lo, hi, coeffs);
    if (!value || !std::isfinite(*value)) return VESK_ERR_CALC_REFUSED;
    t = *value;
    return withinTemperatureLimits(t) ? VESK_OK : VESK_ERR_CALC_REFUSED;
}

}  // namespace vesk::calc
