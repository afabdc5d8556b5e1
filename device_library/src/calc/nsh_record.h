#pragma once
// One nominal static characteristic: the constants that every conversion, tolerance and verdict
// reads. Records exist for the codes 0 to 39; the codes 40 to 52 bring their own coefficients.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vesk::calc {

// Marks a value that does not exist (an undefined class tolerance, a percent of a zero span).
inline constexpr long double kNoValue = 9999.0L;

enum class Family : uint8_t {
    None,
    CopperM1,
    CopperM2,
    PlatinumP,
    PlatinumPt,
    Nickel,
    TcK,
    TcL,
    TcJ,
    TcT,
    TcN,
    TcR,
    TcS,
    TcA1,
    TcA2,
    TcA3,
    TcB,
    TcE,
    Current,
    Voltage,
    Reference
};

enum class Series : uint8_t { Power, Log };

// A direct polynomial and the stretch of its argument that it covers: every x up to and including
// `upTo` that no earlier segment took. A Log series sums c_i (ln(x + offset))^i.
struct Segment {
    long double upTo = std::numeric_limits<long double>::infinity();
    Series series = Series::Power;
    long double offset = 0.0L;
    std::array<long double, 16> c{};
};

// A stretch where the direct calculation solves the characteristic itself, because the table's
// polynomials depart from it there: signals above `from` up to and including `to` (W or mV), the
// signal being `model`, a power series of t that rises and bends one way only between `tLow` and
// `tHigh`. Newton's method starts from the polynomials' value when that lies in there on the same
// side of the root as `start`, the end from which it converges without overshooting; else from
// `start`. Above `rampFrom` up to `from` the result moves linearly from the polynomials' value to the
// model's: there two characteristics meet that do not agree.
struct Inversion {
    long double rampFrom = 0.0L, from = 0.0L, to = 0.0L;
    long double tLow = 0.0L, tHigh = 0.0L, start = 0.0L;
    std::array<long double, 16> model{};
    std::size_t terms = 0;  // of `model`, up to the last that is not 0
};

struct NshRecord {
    Family family = Family::None;
    long double r0 = 0.0L;
    long double a = 0.0L, b = 0.0L, c = 0.0L;  // resistance model of the reverse calculation, by family
    std::array<Segment, 4> direct{};           // argument W = R/R0 for resistances, E in mV for thermocouples
    int segments = 0;
    std::array<Inversion, 2> inversions{};
    int inversionCount = 0;
    long double reverseBound = 0.0L;
    std::array<long double, 16> reverse{};  // thermocouples: E(t) in mV, close to the cold junction only
    long double currentMin = 0.0L, currentMax = 0.0L;
    long double voltageMin = 0.0L, voltageMax = 0.0L;
    long double w100Nominal = 0.0L;
    std::array<long double, 3> w100Limit{};     // lowest W100 of classes A, B, C
    std::array<long double, 6> percentClass{};  // reduced error limits of the current outputs, percent
};

// The record of codes 0 to 39; nullptr for any other code.
const NshRecord* nshRecord(uint8_t code);

bool isResistance(uint8_t code);     // 1 to 17
bool isThermocouple(uint8_t code);   // 18 to 29
bool isCurrentOutput(uint8_t code);  // 30 to 32

}  // namespace vesk::calc
