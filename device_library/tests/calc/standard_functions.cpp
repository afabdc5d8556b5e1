/*
 * Evaluates reference characteristics as ascending-power polynomials chosen by temperature range.
 * Type K adds an exponential term above zero, and the platinum ratios follow the Callendar-Van
 * Dusen form. Nickel and copper are piecewise, and the ITS-90 ratio uses separate upper and lower
 * functions. Every function takes t in degrees Celsius with no range check, so input past a branch
 * extrapolates that branch's polynomial. its90TemperatureOfWr inverts its90Wr by bisection and
 * relies on its90Wr rising with t.
 */
#include "standard_functions.h"

#include <cmath>
#include <initializer_list>

namespace standard {
namespace {

// Sums c[i]·x^i in list order, keeping a running power rather than nesting; an empty list gives 0.
// For example, {1, 2, 3} at x = 2 gives 1 + 4 + 12 = 17.
long double poly(std::initializer_list<long double> c, long double x)
{
    long double sum = 0.0L;
    long double power = 1.0L;
    for (long double ci : c) {
        sum += ci * power;
        power *= x;
    }
    return sum;
}

}  // namespace

long double typeK(long double t)
{
    // Every breakpoint test in these functions is a strict less-than, so t = 0 and each exact
    // breakpoint take the upper branch.
    if (t < 0.0L)
        return poly({0.0L, 0.394501280250e-1L, 0.236223735980e-4L, -0.328589067840e-6L, -0.499048287770e-8L,
                     -0.675090591730e-10L, -0.574103274280e-12L, -0.310888728940e-14L, -0.104516093650e-16L,
                     -0.198892668780e-19L, -0.163226974860e-22L},
                    t);
    // x only feeds the exponential term; the polynomial itself is still evaluated at t.
    const long double x = t - 0.126968600000e3L;
    return poly({-0.176004136860e-1L, 0.389212049750e-1L, 0.185587700320e-4L, -0.994575928740e-7L, 0.318409457190e-9L,
                 -0.560728448890e-12L, 0.560750590590e-15L, -0.320207200030e-18L, 0.971511471520e-22L,
                 -0.121047212750e-25L},
                t) +
           0.118597600000e0L * std::exp(-0.118343200000e-3L * x * x);
}

long double typeJ(long double t)
{
    if (t < 760.0L)
        return poly({0.0L, 0.503811878150e-1L, 0.304758369300e-4L, -0.856810657200e-7L, 0.132281952950e-9L,
                     -0.170529583370e-12L, 0.209480906970e-15L, -0.125383953360e-18L, 0.156317256970e-22L},
                    t);
    // Unlike the lower branch, which is 0 at t = 0, this branch starts from its own nonzero
    // constant.
    return poly({0.296456256810e3L, -0.149761277860e1L, 0.317871039240e-2L, -0.318476867010e-5L, 0.157208190040e-8L,
                 -0.306913690560e-12L},
                t);
}

long double typeT(long double t)
{
    if (t < 0.0L)
        return poly(
            {0.0L, 0.387481063640e-1L, 0.441944343470e-4L, 0.118443231050e-6L, 0.200329735540e-7L, 0.901380195590e-9L,
             0.226511565930e-10L, 0.360711542050e-12L, 0.384939398830e-14L, 0.282135219250e-16L, 0.142515947790e-18L,
             0.487686622860e-21L, 0.107955392700e-23L, 0.139450270620e-26L, 0.797951539270e-30L},
            t);
    return poly({0.0L, 0.387481063640e-1L, 0.332922278800e-4L, 0.206182434040e-6L, -0.218822568460e-8L,
                 0.109968809280e-10L, -0.308157587720e-13L, 0.454791352900e-16L, -0.275129016730e-19L},
                t);
}

long double typeN(long double t)
{
    if (t < 0.0L)
        return poly({0.0L, 0.261591059620e-1L, 0.109574842280e-4L, -0.938411115540e-7L, -0.464120397590e-10L,
                     -0.263033577160e-11L, -0.226534380030e-13L, -0.760893007910e-16L, -0.934196678350e-19L},
                    t);
    return poly(
        {0.0L, 0.259293946010e-1L, 0.157101418800e-4L, 0.438256272370e-7L, -0.252611697940e-9L, 0.643118193390e-12L,
         -0.100634715190e-14L, 0.997453389920e-18L, -0.608632456070e-21L, 0.208492293390e-24L, -0.306821961510e-28L},
        t);
}

long double typeE(long double t)
{
    if (t < 0.0L)
        return poly({0.0L, 0.586655087080e-1L, 0.454109771240e-4L, -0.779980486860e-6L, -0.258001608430e-7L,
                     -0.594525830570e-9L, -0.932140586670e-11L, -0.102876055340e-12L, -0.803701236210e-15L,
                     -0.439794973910e-17L, -0.164147763550e-19L, -0.396736195160e-22L, -0.558273287210e-25L,
                     -0.346578420130e-28L},
                    t);
    return poly(
        {0.0L, 0.586655087100e-1L, 0.450322755820e-4L, 0.289084072120e-7L, -0.330568966520e-9L, 0.650244032700e-12L,
         -0.191974955040e-15L, -0.125366004970e-17L, 0.214892175690e-20L, -0.143880417820e-23L, 0.359608994810e-27L},
        t);
}

long double typeR(long double t)
{
    if (t < 1064.18L)
        return poly({0.0L, 0.528961729765e-2L, 0.139166589782e-4L, -0.238855693017e-7L, 0.356916001063e-10L,
                     -0.462347666298e-13L, 0.500777441034e-16L, -0.373105886191e-19L, 0.157716482367e-22L,
                     -0.281038625251e-26L},
                    t);
    // The three branches meet at 1064.18 and 1664.5, and 1664.5 itself falls to the top branch.
    if (t < 1664.5L)
        return poly({0.295157925316e1L, -0.252061251332e-2L, 0.159564501865e-4L, -0.764085947576e-8L,
                     0.205305291024e-11L, -0.293359668173e-15L},
                    t);
    return poly({0.152232118209e3L, -0.268819888545e0L, 0.171280280471e-3L, -0.345895706453e-7L, -0.934633971046e-14L},
                t);
}

long double typeS(long double t)
{
    if (t < 1064.18L)
        return poly({0.0L, 0.540313308631e-2L, 0.125934289740e-4L, -0.232477968689e-7L, 0.322028823036e-10L,
                     -0.331465196389e-13L, 0.255744251786e-16L, -0.125068871393e-19L, 0.271443176145e-23L},
                    t);
    // Same breakpoints as typeR, each with its own coefficients.
    if (t < 1664.5L)
        return poly(
            {0.132900444085e1L, 0.334509311344e-2L, 0.654805192818e-5L, -0.164856259209e-8L, 0.129989605174e-13L}, t);
    return poly({0.146628232636e3L, -0.258430516752e0L, 0.163693574641e-3L, -0.330439046987e-7L, -0.943223690612e-14L},
                t);
}

long double typeB(long double t)
{
    // The lower branch has no constant term and is 0 at t = 0; above 630.615 a separate polynomial
    // with a constant takes over.
    if (t < 630.615L)
        return poly({0.0L, -0.246508183460e-3L, 0.590404211710e-5L, -0.132579316360e-8L, 0.156682919010e-11L,
                     -0.169445292400e-14L, 0.629903470940e-18L},
                    t);
    return poly({-0.389381686210e1L, 0.285717474700e-1L, -0.848851047850e-4L, 0.157852801640e-6L, -0.168353448640e-9L,
                 0.111097940130e-12L, -0.445154310330e-16L, 0.989756408210e-20L, -0.937913302890e-24L},
                t);
}

namespace {

// Returns R/R0 as 1 + a·t + b·t², adding c·(t − 100)·t³ below 0. For a = 3.9083e-3 and b =
// −5.775e-7 at 100, this gives 1 + 0.39083 − 0.005775 = 1.385055.
long double callendarVanDusen(long double t, long double a, long double b, long double c)
{
    const long double w = 1.0L + a * t + b * t * t;
    // The correction is skipped at 0, and it would vanish there anyway, so the two branches join
    // without a step.
    return t < 0.0L ? w + c * (t - 100.0L) * t * t * t : w;
}

}  // namespace

long double platinum385(long double t)
{
    return callendarVanDusen(t, 3.9083e-3L, -5.775e-7L, -4.183e-12L);
}
long double platinum391(long double t)
{
    return callendarVanDusen(t, 3.9690e-3L, -5.841e-7L, -4.330e-12L);
}
long double platinumP(long double t)
{
    // Same form as platinum391, with slightly different coefficients.
    return callendarVanDusen(t, 3.9692e-3L, -5.829e-7L, -4.3303e-12L);
}

long double nickel617(long double t)
{
    // At 100 this gives 1 + 0.54963 + 0.067556 = 1.617186. The cubic correction applies only above
    // 100, where the (t − 100) factor makes it start from zero.
    const long double w = 1.0L + 5.4963e-3L * t + 6.7556e-6L * t * t;
    return t > 100.0L ? w + 9.2004e-9L * (t - 100.0L) * t * t : w;
}

long double copper428(long double t)
{
    constexpr long double a = 4.28e-3L;
    // Linear at and above 0. Below 0, two extra terms bend the curve; both are zero at t = 0, so
    // the pieces meet.
    if (t >= 0.0L) return 1.0L + a * t;
    return 1.0L + a * t - 6.2032e-7L * t * (t + 6.7L) + 8.5154e-10L * t * t * t;
}

long double copper426(long double t)
{
    // Linear everywhere; for example, 1.426 at 100.
    return 1.0L + 4.26e-3L * t;
}

long double its90Wr(long double t)
{
    // Converts to kelvin with 273.15, while the lower branch divides by 273.16.
    const long double kelvin = t + 273.15L;
    // The split is at 0.01 rather than 0. The upper polynomial is taken in (T − 754.15) / 481 and
    // gives Wr directly.
    if (t >= 0.01L)
        return poly({2.78157254L, 1.64650916L, -0.13714390L, -0.00649767L, -0.00234444L, 0.00511868L, 0.00187982L,
                     -0.00204472L, -0.00046122L, 0.00045724L},
                    (kelvin - 754.15L) / 481.0L);
    // The lower branch evaluates a polynomial in a scaled ln(T / 273.16) and returns its
    // exponential, which keeps Wr positive.
    const long double x = (std::log(kelvin / 273.16L) + 1.5L) / 1.5L;
    return std::exp(poly({-2.13534729L, 3.18324720L, -1.80143597L, 0.71727204L, 0.50344027L, -0.61899395L, -0.05332322L,
                          0.28021362L, 0.10715224L, -0.29302865L, 0.04459872L, 0.11868632L, -0.05248134L},
                         x));
}

long double its90TemperatureOfWr(long double wr)
{
    // Fixed bracket. A wr beyond the values at its ends converges to the nearer end instead of
    // failing.
    long double lo = -259.35L;
    long double hi = 961.78L;
    // 200 halvings shrink the 1221.13-degree bracket far below long double resolution, so the loop
    // stops on a count rather than a tolerance.
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2.0L;
        (its90Wr(mid) < wr ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0L;
}

}  // namespace standard
