/*
 * Computes the permissible deviation of a tolerance class. Thermocouples use piecewise bands of a
 * base plus a slope times the distance from a pivot. Resistance thermometers use a percentage of
 * R0 that holds only while, in degrees, it stays within the class's temperature limit.
 * classTolerance picks the path by code kind and takes the family and R0 from the code's table
 * record. reducedError states a temperature deviation as a percentage of a range.
 */
#include "calc/class_tolerance.h"

#include <array>
#include <cmath>
#include <span>

#include "calc/code_group.h"
#include "calc/nsh_record.h"

namespace vesk::calc {
namespace {

// base + slope |t - pivot| for from <= t < to; the last band of a class includes `to` as well.
struct Band {
    long double from;
    long double to;
    long double base;
    long double slope;
    // Only the upper band of R/S class 1 sets a pivot. Every other band measures |t| from 0.
    long double pivot = 0.0L;
};

using ClassBands = std::span<const Band>;

// For example, class 1 of K at 500 lands in the second band: 0.004 * 500 = 2.0 degrees. At 100 the
// first band gives 1.5.
constexpr Band kKN1[] = {{-40.0L, 375.0L, 1.5L, 0.0L}, {375.0L, 1300.0L, 0.0L, 0.004L}};
constexpr Band kKN2[] = {{-40.0L, 333.4L, 2.5L, 0.0L}, {333.4L, 1300.0L, 0.0L, 0.0075L}};
// A t outside every band of a class finds none. kKN3 ends at 40, so at 100 class 3 of K yields
// nullopt.
constexpr Band kKN3[] = {{-250.0L, -166.7L, 0.0L, 0.015L}, {-166.7L, 40.0L, 2.5L, 0.0L}};
// 0.7 + 0.005 |t| takes over from 2.5 where the two meet.
constexpr Band kL2[] = {{-40.0L, 360.0L, 2.5L, 0.0L}, {360.0L, 800.0L, 0.7L, 0.005L}};
constexpr Band kL3[] = {{-200.0L, -100.0L, 1.5L, 0.01L}, {-100.0L, 100.0L, 2.5L, 0.0L}};
constexpr Band kJ1[] = {{-40.0L, 375.0L, 1.5L, 0.0L}, {375.0L, 750.0L, 0.0L, 0.004L}};
constexpr Band kJ2[] = {{-40.0L, 333.4L, 2.5L, 0.0L}, {333.4L, 900.0L, 0.0L, 0.0075L}};
constexpr Band kT1[] = {{-40.0L, 125.0L, 0.5L, 0.0L}, {125.0L, 350.0L, 0.0L, 0.004L}};
constexpr Band kT2[] = {{-40.0L, 135.0L, 1.0L, 0.0L}, {135.0L, 400.0L, 0.0L, 0.0075L}};
constexpr Band kT3[] = {{-200.0L, -66.0L, 0.0L, 0.015L}, {-66.0L, 40.0L, 1.0L, 0.0L}};
// Above 1100 this is 1 + 0.003 * (t - 1100), which gives 1.3 at 1200 and 2.5 at 1600.
constexpr Band kRS1[] = {{0.0L, 1100.0L, 1.0L, 0.0L}, {1100.0L, 1600.0L, 1.0L, 0.003L, 1100.0L}};
constexpr Band kRS2[] = {{0.0L, 600.0L, 1.5L, 0.0L}, {600.0L, 1600.0L, 0.0L, 0.0025L}};
constexpr Band kA2[] = {{1000.0L, 2500.0L, 0.0L, 0.005L}};
constexpr Band kA3[] = {{1000.0L, 2500.0L, 0.0L, 0.007L}};
constexpr Band kB2[] = {{600.0L, 1800.0L, 0.0L, 0.0025L}};
constexpr Band kB3[] = {{600.0L, 800.0L, 4.0L, 0.0L}, {800.0L, 1800.0L, 0.0L, 0.005L}};
constexpr Band kE1[] = {{-40.0L, 375.0L, 1.5L, 0.0L}, {375.0L, 800.0L, 0.0L, 0.004L}};
constexpr Band kE2[] = {{-40.0L, 333.4L, 2.5L, 0.0L}, {333.4L, 900.0L, 0.0L, 0.0075L}};
constexpr Band kE3[] = {{-200.0L, -166.7L, 0.0L, 0.015L}, {-166.7L, 40.0L, 2.5L, 0.0L}};

// Indexed by class 0 to 2. An empty span marks a class the family lacks, and the band search then
// finds nothing. Every Family value not listed gets the E bands.
std::array<ClassBands, 3> thermocoupleClasses(Family f)
{
    switch (f) {
    case Family::TcK:
    case Family::TcN: return {kKN1, kKN2, kKN3};
    case Family::TcL: return {ClassBands{}, kL2, kL3};
    case Family::TcJ: return {kJ1, kJ2, ClassBands{}};
    case Family::TcT: return {kT1, kT2, kT3};
    case Family::TcR:
    case Family::TcS: return {kRS1, kRS2, ClassBands{}};
    case Family::TcA1:
    case Family::TcA2:
    case Family::TcA3: return {ClassBands{}, kA2, kA3};
    case Family::TcB: return {ClassBands{}, kB2, kB3};
    default: return {kE1, kE2, kE3};
    }
}

std::optional<long double> thermocoupleTolerance(Family f, uint8_t cls, long double t)
{
    // cls is at most 2 here, because classTolerance refuses larger classes before calling.
    const ClassBands bands = thermocoupleClasses(f)[cls];
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& b = bands[i];
        const bool last = i + 1 == bands.size();
        // Only the last band includes its upper end. So t = 375 for K class 1 falls into the
        // second band (0.004 * 375 = 1.5), and t = 1300 still finds a band.
        if (t >= b.from && (t < b.to || (last && t <= b.to))) return b.base + b.slope * std::fabs(t - b.pivot);
    }
    return std::nullopt;
}

// The class's tolerance in degrees Celsius at t: a + b |t|; nullopt where the class has no limit.
std::optional<long double> resistanceClassLimit(Family f, uint8_t cls, long double t)
{
    constexpr long double kCopper[3][2] = {{0.15L, 0.002L}, {0.25L, 0.0035L}, {0.5L, 0.0065L}};
    constexpr long double kPlatinum[3][2] = {{0.15L, 0.002L}, {0.3L, 0.005L}, {0.6L, 0.008L}};
    const long double at = std::fabs(t);
    if (f == Family::CopperM1 || f == Family::CopperM2) return kCopper[cls][0] + kCopper[cls][1] * at;
    if (f == Family::PlatinumP || f == Family::PlatinumPt) return kPlatinum[cls][0] + kPlatinum[cls][1] * at;
    // Families other than copper and platinum have only this class 2 limit, from -60 to 180
    // degrees. For example, at -30: 0.3 + 0.0165 * 30 = 0.795 degrees.
    if (cls == 2 && t >= -60.0L && t < 0.0L) return 0.3L + 0.0165L * at;
    if (cls == 2 && t >= 0.0L && t <= 180.0L) return 0.3L + 0.008L * at;
    return std::nullopt;
}

std::optional<long double> resistanceTolerance(const NshRecord& r, uint8_t cls, long double t)
{
    constexpr long double kPercentOfR0[3] = {0.05L, 0.1L, 0.2L};
    // The table is in percent. For example, class 1 with an R0 of 100 ohm gives 0.1 / 100 * 100 =
    // 0.1 ohm.
    const long double tolerance = kPercentOfR0[cls] / 100.0L * r.r0;
    const auto limit = resistanceClassLimit(r.family, cls, t);
    // Dividing by a * r0 turns ohm into degrees. With a = 0.004 and r0 = 100, 0.1 ohm is 0.25
    // degrees. The negated test also refuses an infinite or NaN quotient, as when a or r0 is 0.
    if (limit && !(tolerance / (r.a * r.r0) <= *limit)) return std::nullopt;
    // With no class limit for the family and temperature, the ohm tolerance stands unchecked.
    return tolerance;
}

}  // namespace

std::optional<long double> classTolerance(uint8_t code, uint8_t cls, long double t1)
{
    // A non-finite temperature is refused before any band or limit compares it.
    if (cls > 2 || !std::isfinite(t1)) return std::nullopt;
    // Resistance codes get ohm and thermocouple codes get degrees. Current outputs and all other
    // codes fall through to nullopt.
    if (isResistance(code)) return resistanceTolerance(*nshRecord(code), cls, t1);
    if (isThermocouple(code)) return thermocoupleTolerance(nshRecord(code)->family, cls, t1);
    return std::nullopt;
}

std::optional<long double> reducedError(long double t, long double tRef, long double lo, long double hi)
{
    // The negated test also refuses a NaN width. For example, t 101 and tRef 100 over 0 to 200
    // give 1 * 100 / 200 = 0.5 percent.
    if (!(hi - lo > 0.0L)) return std::nullopt;
    return (t - tRef) * 100.0L / (hi - lo);
}

}  // namespace vesk::calc
