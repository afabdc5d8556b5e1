// Speed of the calculations: a direct calculation of a table characteristic should stay under 1 us,
// one of an iterative code (own polynomials, three points, ITS-90) under 20 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/direct_calc.h"
#include "calc/ktpr_verdict.h"
#include "calc/protocol_by_points.h"
#include "calc/reverse_calc.h"

namespace {

using Values = std::vector<long double>;

// One benchmark case: the label, the code that selects the characteristic, the input value, the
// lo/hi range, and the coefficients handed to the calculation. Table characteristics leave coeffs
// empty, while the "own", ITS-90 and three-point cases carry theirs.
struct Conversion {
    std::string family;
    uint8_t code;
    long double in;  // signal for the direct calculation, temperature for the reverse one
    long double lo, hi;
    Values coeffs;
};

// Twelve entries, of which only the first four are non-zero; the trailing zeros fill the vector to
// the length the other own polynomial uses.
const Values kOwnPlatinum{100, 0.0039083L, -5.775e-7L, -4.183e-12L, 0, 0, 0, 0, 0, 0, 0, 0};
const Values kOwnTypeS{0.0L,
                       0.540313308631e-2L,
                       0.125934289740e-4L,
                       -0.232477968689e-7L,
                       0.322028823036e-10L,
                       -0.331465196389e-13L,
                       0.255744251786e-16L,
                       -0.125068871393e-19L,
                       0.271443176145e-23L,
                       0,
                       0,
                       0};
const Values kIts90{25.5L, -1.2e-4L, 3e-5L, -2e-6L, -1.5e-4L, 2e-5L};
// Six values for the three points.
const Values kThreePoints{0.1L, 0, 8.9L, 200, 18.5L, 400};

// Each entry becomes one run, and its index is the DenseRange argument, so there are 28 runs,
// numbered 0 to 27. Several entries share a code but differ in input, to reach different branches
// as their labels name them. The last entry puts its range in coeffs and leaves lo/hi at 0 and 1.
const std::vector<Conversion> kDirect = {
    {"copper M1", 3, 120, 0, 1, {}},
    {"copper M2", 7, 120, 0, 1, {}},
    {"platinum P, log series", 11, 15, 0, 1, {}},
    {"platinum P", 11, 250, 0, 1, {}},
    {"platinum P below 0", 11, 59.64L, 0, 1, {}},
    {"platinum P above 540", 11, 349.28L, 0, 1, {}},
    {"platinum P at 1000", 11, 438.63L, 0, 1, {}},
    {"platinum Pt", 15, 250, 0, 1, {}},
    {"nickel", 17, 150, 0, 1, {}},
    {"nickel above 180", 17, 268.48L, 0, 1, {}},
    {"type K", 18, 20.6L, 0, 1, {}},
    {"type K near -240", 18, -6.344L, 0, 1, {}},
    {"type K near -270", 18, -6.457L, 0, 1, {}},
    {"type T near -240", 21, -6.105L, 0, 1, {}},
    {"type N near -240", 22, -4.277L, 0, 1, {}},
    {"type E near -240", 29, -9.604L, 0, 1, {}},
    {"type R", 23, 10.5L, 0, 1, {}},
    {"type B", 28, 4.8L, 0, 1, {}},
    {"current", 31, 12, 0, 100, {}},
    {"voltage", 33, 150, 0, 300, {}},
    {"own polynomial resistance (iterative)", 34, 250, 0, 1, kOwnPlatinum},
    {"ITS-90 above 0.01", 35, 40, 0, 1, kIts90},
    {"ITS-90 below 0.01", 35, 15, 0, 1, kIts90},
    {"own thermocouple polynomial (iterative)", 36, 5, 0, 1, kOwnTypeS},
    {"own thermocouple polynomial, Newton", 36, 9.587L, 0, 1, kOwnTypeS},
    {"own thermocouple polynomial, slowest", 36, 7.716553L, 0, 1, kOwnTypeS},
    {"three points (iterative)", 49, 10, 0, 1, kThreePoints},
    {"own current range", 51, 12, 0, 1, {4, 20, 0, 100}},
};

// Here in holds a temperature, and the calculation writes the signal to out; there are 10 entries,
// numbered 0 to 9.
const std::vector<Conversion> kReverse = {
    {"copper M1", 3, -50, 0, 1, {}},
    {"platinum Pt", 15, -50, 0, 1, {}},
    {"nickel", 17, 150, 0, 1, {}},
    {"type K cold junction", 18, 20, 0, 1, {}},
    {"current", 31, 50, 0, 100, {}},
    {"own polynomial resistance", 34, -50, 0, 1, kOwnPlatinum},
    {"ITS-90 above 0.01 (iterative)", 35, 200, 0, 1, kIts90},
    {"ITS-90 below 0.01", 35, -100, 0, 1, kIts90},
    {"own thermocouple polynomial", 36, 1000, 0, 1, kOwnTypeS},
    {"three points", 49, 250, 0, 1, kThreePoints},
};

// Because the calculation is a non-type template parameter, each instantiation calls a fixed
// function known at compile time rather than going through a pointer held at run time.
template <auto Calculation>
void convert(benchmark::State& state, const std::vector<Conversion>& table)
{
    // The index cannot run past the table, because DenseRange only asks for 0 to size-1.
    const Conversion& c = table[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.family);
    long double out = 0.0L;
    for (auto _ : state) {
        const int32_t result = Calculation(c.code, c.in, c.lo, c.hi, c.coeffs, out);
        // Both the status and the output go through DoNotOptimize, so the compiler cannot drop the
        // call as unused.
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out);
    }
    // One extra call after the timed loop checks the status, so that a conversion which returns
    // non-zero is reported as an error instead of as a fast time.
    if (Calculation(c.code, c.in, c.lo, c.hi, c.coeffs, out) != 0) state.SkipWithError("the calculation refused");
}

void BM_DirectCalc(benchmark::State& state)
{
    convert<vesk::calc::directCalc>(state, kDirect);
}
void BM_ReverseCalc(benchmark::State& state)
{
    convert<vesk::calc::reverseCalc>(state, kReverse);
}
BENCHMARK(BM_DirectCalc)->DenseRange(0, static_cast<int>(kDirect.size()) - 1);
BENCHMARK(BM_ReverseCalc)->DenseRange(0, static_cast<int>(kReverse.size()) - 1);

// One protocol case: a point count, a code, the points as a flat list, and the size of the result
// buffer.
struct Judgement {
    std::string kind;
    uint8_t count;
    uint8_t code;
    Values points;
    std::size_t results;
};

// Each points list holds two values per point, so a count of 2 gives 4 values and a count of 4
// gives 8.
const std::vector<Judgement> kJudgements = {
    {"resistance thermometer", 2, 15, {100.02L, 0, 138.51L, 100}, 6},
    {"thermocouple, 4 points", 4, 18, {4.1L, 100, 12.2L, 300, 20.6L, 500, 41.3L, 1000}, 8},
    {"current output, 4 points", 4, 31, {4, 0, 8, 25, 12, 50, 20, 100}, 8},
};

void BM_ProtocolByPoints(benchmark::State& state)
{
    const Judgement& j = kJudgements[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(j.kind);
    // The buffer is allocated once outside the loop, so the timed work covers only the calculation
    // that fills it.
    Values results(j.results);
    for (auto _ : state) {
        auto verdict = vesk::calc::protocolByPoints(j.count, j.code, 0, 0, 100, j.points, results);
        benchmark::DoNotOptimize(verdict);
    }
}
BENCHMARK(BM_ProtocolByPoints)->DenseRange(0, static_cast<int>(kJudgements.size()) - 1);

void BM_KtprVerdict(benchmark::State& state)
{
    // Nine measured values, in three groups of three.
    const Values measured{100.01L, 100.02L, 0, 119.41L, 119.40L, 50, 138.51L, 138.52L, 100};
    const Values tx{20, 50, 80, 110, 150};
    const Values dT{2, 5, 10, 20, 50};
    const Values permitted{0.1L, 0.1L, 0.1L, 0.1L, 0.1L};
    Values errors(tx.size());
    Values results(12);
    for (auto _ : state) {
        // A fresh copy is made in each iteration, so every call starts from the same measured
        // values whatever the previous call did to the vector it was handed; the cost of the copy
        // is inside the timing.
        Values points = measured;
        auto verdict = vesk::calc::ktprVerdict({3, 15, 0, 0, false, 0}, points, results, {tx, dT, permitted, errors});
        benchmark::DoNotOptimize(verdict);
    }
}
BENCHMARK(BM_KtprVerdict);

}  // namespace

BENCHMARK_MAIN();
