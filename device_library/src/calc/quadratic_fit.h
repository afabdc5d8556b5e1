#pragma once
// y = a + b t + c t^2 through three points, as the three-point thermocouples and the KTPR pairs
// measured at three temperatures use it.
#include <array>
#include <optional>
#include <span>

namespace vesk::calc {

struct Quadratic {
    long double a = 0.0L;
    long double b = 0.0L;
    long double c = 0.0L;
};

// Determinant of a 3 x 3 matrix stored row by row.
long double det3(const std::array<long double, 9>& m);

// By Cramer's rule; nullopt when two temperatures coincide (the determinant is 0).
std::optional<Quadratic> fitQuadratic(const std::array<long double, 3>& t, const std::array<long double, 3>& y);

// The three calibration points (E1, t1, E2, t2, E3, t3) of a three-point thermocouple: E of t.
std::optional<Quadratic> fitCalibrationPoints(std::span<const long double> c);

}  // namespace vesk::calc
