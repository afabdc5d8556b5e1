/*
 * Computes the nominal signal for a temperature. reverseCalc runs its range, temperature, code and
 * coefficient checks first. byCode then uses codeGroup to choose between the fixed table records
 * and the caller's own coefficients, and the value must come out finite and within the code's
 * signal limits.
 */
#include "calc/reverse_calc.h"

#include <array>
#include <cmath>
#include <optional>

#include "calc/calc_limits.h"
#include "calc/code_group.h"
#include "calc/its90_thermometer.h"
#include "calc/nsh_record.h"
#include "calc/quadratic_fit.h"
#include "calc/series.h"
#include "vesk.h"

namespace vesk::calc {
namespace {

using Result = std::optional<long double>;

long double resistance(const NshRecord& r, long double t)
{
    switch (r.family) {
    case Family::CopperM1:
        // This copper family adds the b and c terms only below 0 degrees; at and above 0 its
        // characteristic is linear.
        return r.r0 * (t < 0.0L ? 1.0L + r.a * t + r.b * t * (t + 6.7L) + r.c * t * t * t : 1.0L + r.a * t);
    case Family::CopperM2: return r.r0 * (1.0L + r.a * t);
    case Family::PlatinumP:
    case Family::PlatinumPt:
        // The c term applies at or below reverseBound for platinum, but above it for nickel, where
        // it carries one fewer power of t.
        return r.r0 * (1.0L + r.a * t + r.b * t * t + (t <= r.reverseBound ? r.c * (t - 100.0L) * t * t * t : 0.0L));
    default:  // nickel
        return r.r0 * (1.0L + r.a * t + r.b * t * t + (t > r.reverseBound ? r.c * (t - 100.0L) * t * t : 0.0L));
    }
}

// Codes 1 to 33.
Result byTable(uint8_t code, long double t, long double lo, long double hi)
{
    const NshRecord& r = *nshRecord(code);
    if (isResistance(code)) return resistance(r, t);
    if (isThermocouple(code)) return powerSeries(r.reverse, t);
    if (isCurrentOutput(code)) return interpolate(t, lo, hi, r.currentMin, r.currentMax);
    // The remaining table codes map linearly to voltage.
    return interpolate(t, lo, hi, r.voltageMin, r.voltageMax);
}

// c0 (1 + c1 t + c2 t^2 + ...) at and below 0 degrees Celsius, only up to c2 above.
Result polynomialResistance(std::span<const long double> c, long double t)
{
    // c[1] and c[2] are read whenever t > 0, so three coefficients are needed there. Example: c =
    // {100, 0.0039, -5.8e-7} at t = 100 gives w = 1 + 0.39 - 0.0058 = 1.3842 and a signal of
    // 138.42.
    const std::size_t terms = t <= 0.0L ? c.size() : 3;
    long double w = 1.0L;
    long double power = 1.0L;
    for (std::size_t i = 1; i < terms; ++i) {
        power *= t;
        w += c[i] * power;
    }
    return c[0] * w;
}

Result threePointThermocouple(std::span<const long double> c, long double t)
{
    // The quadratic is refitted from the calibration points on every call, and coinciding
    // calibration temperatures refuse.
    const auto q = fitCalibrationPoints(c);
    if (!q) return std::nullopt;
    return q->a + q->b * t + q->c * t * t;
}

Result currentByCoefficients(std::span<const long double> c, long double t)
{
    // c[2] and c[3] are the range's temperatures and c[0] and c[1] the signals at them, the same
    // mapping byTable uses for currents. A zero temperature span refuses.
    if (c[3] - c[2] == 0.0L) return std::nullopt;
    return interpolate(t, c[2], c[3], c[0], c[1]);
}

Result byCode(uint8_t code, long double t, long double lo, long double hi, std::span<const long double> c)
{
    switch (codeGroup(code)) {
    case CodeGroup::Table: return byTable(code, t, lo, hi);
    case CodeGroup::OwnResistancePolynomial: return polynomialResistance(c, t);
    case CodeGroup::Its90: return its90Resistance(c, t);
    case CodeGroup::OwnThermocouplePolynomial: return powerSeries(c, t);
    case CodeGroup::ThreePointThermocouple: return threePointThermocouple(c, t);
    case CodeGroup::OwnCurrentRange: return currentByCoefficients(c, t);
    case CodeGroup::Zero: return 0.0L;
    default: return std::nullopt;
    }
}

}  // namespace

int32_t reverseCalc(uint8_t code, long double t, long double lo, long double hi, std::span<const long double> coeffs,
                    long double& signal)
{
    signal = 0.0L;
    // Nothing is computed until every one of these checks passes.
    if (!validRange(lo, hi)) return VESK_ERR_CALC_REFUSED;
    if (!withinTemperatureLimits(t)) return VESK_ERR_CALC_REFUSED;
    if (codeGroup(code) == CodeGroup::Refused) return VESK_ERR_CALC_REFUSED;
    if (!validCoefficients(code, coeffs, Direction::Reverse)) return VESK_ERR_CALC_REFUSED;
    const Result value = byCode(code, t, lo, hi, coeffs);
    // A NaN or infinite value refuses before it is stored, so `signal` stays 0.
    if (!value || !std::isfinite(*value)) return VESK_ERR_CALC_REFUSED;
    signal = *value;
    return withinSignalLimits(code, signal) ? VESK_OK : VESK_ERR_CALC_REFUSED;
}

}  // namespace vesk::calc
