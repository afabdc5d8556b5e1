/*
 * Fits y = a + b t + c t^2 through three points by Cramer's rule. det3 expands along the first
 * row, and fitQuadratic builds the matrix from rows (1, t, t^2), putting the y column into each
 * position in turn.
 */
#include "calc/quadratic_fit.h"

#include <cmath>

namespace vesk::calc {

long double det3(const std::array<long double, 9>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

std::optional<Quadratic> fitQuadratic(const std::array<long double, 3>& t, const std::array<long double, 3>& y)
{
    auto rows = [&](auto column0, auto column1, auto column2) {
        std::array<long double, 9> m{};
        for (int k = 0; k < 3; ++k) {
            m[3 * k] = column0(k);
            m[3 * k + 1] = column1(k);
            m[3 * k + 2] = column2(k);
        }
        return det3(m);
    };
    auto one = [](int) { return 1.0L; };
    auto tk = [&](int k) { return t[k]; };
    auto tk2 = [&](int k) { return t[k] * t[k]; };
    auto yk = [&](int k) { return y[k]; };

    const long double d = rows(one, tk, tk2);
    // d is 0 when two temperatures coincide. Example: t = 0, 1, 2 gives d = 2, and y = 1, 3, 7
    // then gives a = b = c = 1.
    if (d == 0.0L || !std::isfinite(d)) return std::nullopt;
    Quadratic q{rows(yk, tk, tk2) / d, rows(one, yk, tk2) / d, rows(one, tk, yk) / d};
    if (!std::isfinite(q.a) || !std::isfinite(q.b) || !std::isfinite(q.c)) return std::nullopt;
    return q;
}

std::optional<Quadratic> fitCalibrationPoints(std::span<const long double> c)
{
    // The inputs are interleaved (E, t) pairs: odd indices hold temperatures and even ones hold
    // emf.
    return fitQuadratic({c[1], c[3], c[5]}, {c[0], c[2], c[4]});
}

}  // namespace vesk::calc
