#include "calc/its90_thermometer.h"

#include <array>
#include <cmath>
#include <limits>

#include "calc/fixed_point.h"
#include "calc/nsh_record.h"
#include "calc/series.h"

namespace vesk::calc {
namespace {

constexpr long double kTriplePointKelvin = 273.16L;
constexpr long double kZeroCelsiusKelvin = 273.15L;
constexpr long double kTriplePointCelsius = 0.01L;

// The ITS-90 reference function from 13.8033 K to 273.16 K:
// ln Wr = A0 + sum A_i ((ln(T/273.16) + 1.5)/1.5)^i.
constexpr std::array<long double, 13> kReferenceBelow = {
    -2.13534729L, 3.18324720L, -1.80143597L, 0.71727204L, 0.50344027L, -0.61899395L, -0.05332322L,
    0.28021362L,  0.10715224L, -0.29302865L, 0.04459872L, 0.11868632L, -0.05248134L};

std::span<const long double> inverseAbove()
{
    return nshRecord(35)->direct[0].c;
}
std::span<const long double> inverseBelow()
{
    return nshRecord(35)->direct[1].c;
}

long double coefficient(std::span<const long double> c, std::size_t i)
{
    return i < c.size() ? c[i] : 0.0L;
}

// W - Wr: a (W-1) + b (W-1)^2 + c (W-1)^3 at and above the triple point.
long double deviationAbove(std::span<const long double> c, long double w)
{
    const long double x = w - 1.0L;
    return coefficient(c, 1) * x + coefficient(c, 2) * x * x + coefficient(c, 3) * x * x * x;
}

// W - Wr: a (W-1) + b (W-1) ln W below it; nullopt when W is not above 0.
std::optional<long double> deviationBelow(std::span<const long double> c, long double w)
{
    if (!(w > 0.0L)) return std::nullopt;
    return coefficient(c, 4) * (w - 1.0L) + coefficient(c, 5) * (w - 1.0L) * std::log(w);
}

long double temperatureAbove(long double wr)
{
    return powerSeries(inverseAbove(), (wr - 2.64L) / 1.64L);
}

std::optional<long double> temperatureBelow(long double wr)
{
    if (!(wr > 0.0L)) return std::nullopt;
    const long double u = (std::pow(wr, 1.0L / 6.0L) - 0.65L) / 0.35L;
    return kTriplePointKelvin * powerSeries(inverseBelow(), u) - kZeroCelsiusKelvin;
}

// Wr of a temperature at or above the triple point, by iterating the inverse function so that
// the direct calculation returns the temperature it came from.
std::optional<long double> referenceRatioAbove(long double t)
{
    const auto d = inverseAbove();
    return fixedPoint(0.0L, [&](long double wr) {
        const long double u = (wr - 2.64L) / 1.64L;
        const long double higher = powerSeries(d, u) - d[0] - d[1] * u;
        return 2.64L + 1.64L * (t - d[0] - higher) / d[1];
    });
}

std::optional<long double> referenceRatioBelow(long double t)
{
    const long double kelvin = t + kZeroCelsiusKelvin;
    if (!(kelvin > 0.0L)) return std::nullopt;
    const long double x = (std::log(kelvin / kTriplePointKelvin) + 1.5L) / 1.5L;
    return std::exp(powerSeries(kReferenceBelow, x));
}

}  // namespace

std::optional<long double> its90Temperature(std::span<const long double> c, long double resistance)
{
    if (c.empty() || c[0] == 0.0L) return std::nullopt;
    const long double w = resistance / c[0];
    if (!(w > 0.0L)) return std::nullopt;
    if (w >= 1.0L) return temperatureAbove(w - deviationAbove(c, w));
    const auto deviation = deviationBelow(c, w);
    if (!deviation) return std::nullopt;
    return temperatureBelow(w - *deviation);
}

std::optional<long double> its90Resistance(std::span<const long double> c, long double t)
{
    if (c.empty() || c[0] == 0.0L) return std::nullopt;
    const long double r0 = c[0];
    const bool above = t >= kTriplePointCelsius;
    const auto wr = above ? referenceRatioAbove(t) : referenceRatioBelow(t);
    if (!wr) return std::nullopt;
    // W = Wr + deviation(W): the deviation is small, so W follows by iteration from Wr.
    return fixedPoint(r0 * *wr, [&](long double r) {
        const long double w = r / r0;
        if (above) return r0 * (*wr + deviationAbove(c, w));
        const auto deviation = deviationBelow(c, w);
        return deviation ? r0 * (*wr + *deviation) : std::numeric_limits<long double>::quiet_NaN();
    });
}

}  // namespace vesk::calc
