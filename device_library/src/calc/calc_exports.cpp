// Exported calculations: stateless, on the caller's thread, any number at once.
#include <string_view>
#include <vector>

#include "calc/direct_calc.h"
#include "calc/ktpr_verdict.h"
#include "calc/protocol_by_points.h"
#include "calc/real10.h"
#include "calc/reverse_calc.h"
#include "platform/abi/export_guard.h"
#include "platform/text/cp1251.h"
#include "vesk.h"

namespace {

using vesk::calc::readReal10Array;
using vesk::calc::Verdict;

using Conversion = int32_t (*)(uint8_t, long double, long double, long double, std::span<const long double>,
                               long double&);

// The direct and reverse exports share this. It copies the caller's coefficient array, runs the
// conversion, and writes the conversion's output value back whatever result code comes with it.
int32_t convert(Conversion conversion, uint8_t code, long double in, long double lo, long double hi,
                const Real10* coeffs, int32_t coeffsHighIndex, Real10* out)
{
    // guarded is given VESK_ERR_CALC_REFUSED as its fallback code.
    return platform::abi::guarded(VESK_ERR_CALC_REFUSED, [&]() -> int32_t {
        if (out == nullptr) return VESK_ERR_BAD_ARGUMENT;
        *out = vesk::calc::toReal10(0.0L);
        // The output was zeroed just before this, so a coefficient array that readReal10Array
        // rejects still leaves 0 in *out when VESK_ERR_BAD_ARGUMENT is returned.
        const auto copy = readReal10Array(coeffs, coeffsHighIndex);
        if (!copy) return VESK_ERR_BAD_ARGUMENT;
        long double value = 0.0L;
        // The conversion's own code is returned unchanged, including its refusals.
        const int32_t result = conversion(code, in, lo, hi, *copy, value);
        *out = vesk::calc::toReal10(value);
        return result;
    });
}

// After a refusal the caller's buffer receives the empty text; a wrong code leaves it alone.
int32_t handOver(const Verdict& verdict, char** text)
{
    // A bad argument leaves the caller's buffer as it was. Every other result, success or refusal,
    // hands over the verdict text converted from UTF-8 to code page 1251.
    if (verdict.result != VESK_ERR_BAD_ARGUMENT)
        platform::abi::copyTextOut(text, platform::text::utf8ToCp1251(verdict.text));
    return verdict.result;
}

}  // namespace

extern "C" {

VESK_API int32_t VESK_DirectCalculation(uint8_t code, long double signal, long double lo, long double hi,
                                        const Real10* coeffs, int32_t coeffsHighIndex, Real10* temperature)
{
    return convert(vesk::calc::directCalc, code, signal, lo, hi, coeffs, coeffsHighIndex, temperature);
}

VESK_API int32_t VESK_ReverseCalculation(uint8_t code, long double temperature, long double lo, long double hi,
                                         const Real10* coeffs, int32_t coeffsHighIndex, Real10* signal)
{
    return convert(vesk::calc::reverseCalc, code, temperature, lo, hi, coeffs, coeffsHighIndex, signal);
}

VESK_API int32_t VESK_ProtocolByPoints(uint8_t count, uint8_t code, uint8_t toleranceClass, long double rangeLo,
                                       long double rangeHi, const Real10* points, int32_t pointsHighIndex,
                                       Real10* results, int32_t resultsHighIndex, char** verdict)
{
    return platform::abi::guarded(VESK_ERR_CALC_REFUSED, [&]() -> int32_t {
        // Both arrays are read before either is used, so one bad array refuses the call. results
        // is an input here as well as an output.
        const auto pointValues = readReal10Array(points, pointsHighIndex);
        auto resultValues = readReal10Array(results, resultsHighIndex);
        if (!pointValues || !resultValues) return VESK_ERR_BAD_ARGUMENT;
        const Verdict v =
            vesk::calc::protocolByPoints(count, code, toleranceClass, rangeLo, rangeHi, *pointValues, *resultValues);
        // Results are written back for successes and refusals alike. A bad argument leaves the
        // caller's array untouched, just as handOver leaves its text.
        if (v.result != VESK_ERR_BAD_ARGUMENT) vesk::calc::writeReal10Array(*resultValues, results);
        return handOver(v, verdict);
    });
}

VESK_API int32_t VESK_ProtocolByPointsKTPR(uint8_t count, uint8_t code, uint8_t class1, uint8_t class2, uint8_t percent,
                                           long double cableR, const Real10* tx, int32_t txHighIndex, const Real10* dT,
                                           int32_t dTHighIndex, const Real10* permitted, int32_t permittedHighIndex,
                                           Real10* points, int32_t pointsHighIndex, Real10* results,
                                           int32_t resultsHighIndex, Real10* errors, int32_t errorsHighIndex,
                                           char** verdict)
{
    return platform::abi::guarded(VESK_ERR_CALC_REFUSED, [&]() -> int32_t {
        const auto txValues = readReal10Array(tx, txHighIndex);
        const auto dTValues = readReal10Array(dT, dTHighIndex);
        const auto permittedValues = readReal10Array(permitted, permittedHighIndex);
        auto pointValues = readReal10Array(points, pointsHighIndex);
        auto resultValues = readReal10Array(results, resultsHighIndex);
        auto errorValues = readReal10Array(errors, errorsHighIndex);
        if (!txValues || !dTValues || !permittedValues || !pointValues || !resultValues || !errorValues)
            return VESK_ERR_BAD_ARGUMENT;
        // percent arrives as a byte and is used as a flag: any non-zero value counts as true.
        const vesk::calc::KtprRequest request{count, code, class1, class2, percent != 0, cableR};
        // errorValues goes in beside the three input arrays, yet it is written back below together
        // with the points and the results.
        const Verdict v = vesk::calc::ktprVerdict(request, *pointValues, *resultValues,
                                                  {*txValues, *dTValues, *permittedValues, *errorValues});
        // The three in-out arrays are written back under the same condition that handOver applies
        // to the verdict text.
        if (v.result != VESK_ERR_BAD_ARGUMENT) {
            vesk::calc::writeReal10Array(*pointValues, points);
            vesk::calc::writeReal10Array(*resultValues, results);
            vesk::calc::writeReal10Array(*errorValues, errors);
        }
        return handOver(v, verdict);
    });
}

}  // extern "C"
