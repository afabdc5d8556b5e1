#pragma once
// A resistance thermometer judged from two verification points: R = R0 (1 + A t + B t^2) with the
// metal's B, its R0 and W100 against the nominal characteristic and the tolerance classes.
#include <array>
#include <cstdint>
#include <optional>

namespace vesk::calc {

// Reference temperatures closer than this cannot fix a slope.
inline constexpr long double kMinReferenceSpan = 0.01L;

// The B that the two-point method assumes for the metal of code 1 to 17 (not the table's B).
long double metalB(uint8_t code);

struct ResistanceFit {
    long double r0 = 0.0L;
    long double a = 0.0L;
    long double b = 0.0L;
    long double w100 = 0.0L;

    long double resistance(long double t) const { return r0 * (1.0L + a * t + b * t * t); }
};

// Through (r1, t1) and (r2, t2) with the given B; nullopt when the temperatures lie closer than
// kMinReferenceSpan, when R0 comes out 0 or anything is not finite.
std::optional<ResistanceFit> fitTwoPoints(long double r1, long double t1, long double r2, long double t2,
                                          long double b);

struct ResistanceAssessment {
    // R0, nominal R0, R0 tolerance of the requested class (kNoValue when undefined), W100,
    // nominal W100, W100 limit of the requested class.
    std::array<long double, 6> results{};
    int bestClass = 3;  // 0 to 2 = A to C; 3 = none met
};

// `code` 1 to 17, `requestedClass` 0 to 2. The best class is the first whose R0 tolerance at 0
// degrees Celsius is defined and covers the R0 deviation and whose W100 limit the W100 reaches.
ResistanceAssessment assessResistance(uint8_t code, uint8_t requestedClass, const ResistanceFit& fit);

}  // namespace vesk::calc
