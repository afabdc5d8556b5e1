/*
 * Checks a calculation's arguments before it runs and its result after. Every value must be finite
 * and inside fixed bounds, and the coefficient check asks how many coefficients the code's group
 * needs in each direction. Codes outside all groups pass the signal check; the group test in
 * directCalc refuses them.
 */
#include "calc/calc_limits.h"

#include <cmath>

#include "calc/code_group.h"

namespace vesk::calc {
namespace {

// A result of 0 means the group takes no coefficients, and validCoefficients then accepts any
// array.
std::size_t requiredCoefficients(uint8_t code, Direction direction)
{
    switch (codeGroup(code)) {
    case CodeGroup::OwnResistancePolynomial:
    case CodeGroup::OwnCurrentRange: return 4;
    // The direct way needs six coefficients and the reverse way four.
    case CodeGroup::Its90: return direction == Direction::Direct ? 6 : 4;
    case CodeGroup::OwnThermocouplePolynomial: return 12;
    case CodeGroup::ThreePointThermocouple: return 6;
    default: return 0;
    }
}

}  // namespace

bool within(long double x, long double lo, long double hi)
{
    return std::isfinite(x) && x >= lo && x <= hi;
}

bool validRange(long double lo, long double hi)
{
    auto inside = [](long double x) { return std::isfinite(x) && x > -275.0L && x < 9999.0L; };
    // For example, lo 0 and hi 100 pass. Equal ends, or lo 100 and hi 0, fail.
    return inside(lo) && inside(hi) && hi - lo >= 1e-10L;
}

bool withinSignalLimits(uint8_t code, long double signal)
{
    switch (codeGroup(code)) {
    // Table codes split by kind: resistance within 1500 ohm, current outputs within 32 mA, the
    // rest within 320 mV.
    case CodeGroup::Table:
        if (isResistance(code)) return within(signal, -1500.0L, 1500.0L);
        if (isCurrentOutput(code)) return within(signal, -32.0L, 32.0L);
        return within(signal, -320.0L, 320.0L);  // thermocouples and the voltage output
    case CodeGroup::OwnResistancePolynomial:
    case CodeGroup::Its90: return within(signal, -1500.0L, 1500.0L);
    case CodeGroup::OwnThermocouplePolynomial:
    case CodeGroup::ThreePointThermocouple: return within(signal, -320.0L, 320.0L);
    case CodeGroup::OwnCurrentRange: return within(signal, -32.0L, 32.0L);
    default: return true;
    }
}

bool withinTemperatureLimits(long double t)
{
    return within(t, -273.0L, 4000.0L);
}

bool validCoefficients(uint8_t code, std::span<const long double> c, Direction direction)
{
    const std::size_t required = requiredCoefficients(code, direction);
    if (required == 0) return true;
    if (c.size() < required) return false;
    // For direct three-point codes only the first six are checked, so any entries after them may
    // hold anything, even NaN.
    const bool firstSixOnly = codeGroup(code) == CodeGroup::ThreePointThermocouple && direction == Direction::Direct;
    const auto checked = firstSixOnly ? c.first(required) : c;
    for (long double ci : checked)
        if (!within(ci, -1e10L, 1e10L)) return false;
    return true;
}

}  // namespace vesk::calc
