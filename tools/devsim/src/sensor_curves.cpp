/*
 * Builds the temperature curves that simulated sensors follow: temperature to resistance for
 * platinum, linear and fixed resistors, and temperature to emf for a type K thermocouple. Each
 * factory returns a lambda that captures its coefficients by value, so a curve stays valid after
 * its arguments are gone. The thermocouple tables are evaluated through powerSeries.
 */
#include "devsim/sensor_curves.h"

#include <array>
#include <cmath>

namespace devsim {

namespace {

// Evaluates c[0] + c[1]x + c[2]x² + … by Horner's rule, from the highest coefficient down. For c =
// {1, 2, 3} and x = 2: sum = 3, then 3·2 + 2 = 8, then 8·2 + 1 = 17.
template <std::size_t N>
double powerSeries(const std::array<double, N>& c, double x)
{
    double sum = 0.0;
    // `i-- > 0` visits N-1 down to 0 and stops before the unsigned index wraps.
    for (std::size_t i = N; i-- > 0;)
        sum = sum * x + c[i];
    return sum;
}

// Type K reference function of the international temperature scale, mV.
constexpr std::array<double, 11> kTypeKBelowZero{
    0.0,
    0.394501280250e-1,
    0.236223735980e-4,
    -0.328589067840e-6,
    -0.499048287770e-8,
    -0.675090591730e-10,
    -0.574103274280e-12,
    -0.310888728940e-14,
    -0.104516093650e-16,
    -0.198892668780e-19,
    -0.163226974860e-22,
};
constexpr std::array<double, 10> kTypeKAboveZero{
    -0.176004136860e-1,  0.389212049750e-1,  0.185587700320e-4,   -0.994575928740e-7, 0.318409457190e-9,
    -0.560728448890e-12, 0.560750590590e-15, -0.320207200030e-18, 0.971511471520e-22, -0.121047212750e-25,
};
constexpr double kTypeKA0 = 0.118597600000;
constexpr double kTypeKA1 = -0.118343200000e-3;
constexpr double kTypeKA2 = 0.126968600000e3;

}  // namespace

ResistanceCurve platinumCurve(double r0, double a, double b, double c)
{
    return [=](double t) {
        // The extra cubic term only applies below 0 °C; at and above zero only a and b shape the
        // curve.
        const double below = t < 0.0 ? c * (t - 100.0) * t * t * t : 0.0;
        return r0 * (1.0 + a * t + b * t * t + below);
    };
}

ResistanceCurve linearCurve(double r0, double alpha)
{
    return [=](double t) { return r0 * (1.0 + alpha * t); };
}

ResistanceCurve fixedResistor(double ohm)
{
    return [=](double) { return ohm; };
}

EmfCurve typeKCurve()
{
    return [](double t) {
        if (t < 0.0) return powerSeries(kTypeKBelowZero, t);
        const double d = t - kTypeKA2;
        // Above zero the series gets an exponential bump that peaks where t equals kTypeKA2 and
        // fades on both sides of it.
        return powerSeries(kTypeKAboveZero, t) + kTypeKA0 * std::exp(kTypeKA1 * d * d);
    };
}

}  // namespace devsim
