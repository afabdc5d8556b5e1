/*
 * Judges one transducer from its verification points and writes per-point results into the
 * caller's span. protocolByPoints picks one of three paths from the code's group, and each path
 * checks count, class and span sizes before writing anything and then zeroes its share of
 * `results`. Resistance thermometers go through fitTwoPoints and assessResistance. Thermocouples
 * and current outputs share judgePoints, which converts each signal with directCalc, and
 * bestClassMetByAll, which receives a test of class k at point i. A refusal after zeroing leaves
 * those results zeroed or partly filled.
 */
#include "calc/protocol_by_points.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/best_class.h"
#include "calc/class_tolerance.h"
#include "calc/code_group.h"
#include "calc/direct_calc.h"
#include "calc/nsh_record.h"
#include "calc/resistance_fit.h"
#include "calc/verdict_text.h"
#include "vesk.h"

namespace vesk::calc {
namespace {

// Refusal without verdict text, returned for wrong sizes or classes and for failed fits or
// conversions.
const Verdict kRefused{VESK_ERR_CALC_REFUSED, {}};

Verdict resistanceVerdict(uint8_t count, uint8_t code, uint8_t cls, std::span<const long double> points,
                          std::span<long double> results)
{
    // Exactly two points: four inputs (R1, t1, R2, t2) and six result slots. The class check keeps
    // requestedClass within the classes that assessResistance indexes.
    if (count != 2 || cls > 2 || points.size() < 4 || results.size() < 6) return kRefused;
    // Zeroed before the fit, so a refused fit leaves six zeros rather than the caller's old
    // values.
    std::fill_n(results.begin(), 6, 0.0L);
    const auto fit = fitTwoPoints(points[0], points[1], points[2], points[3], metalB(code));
    if (!fit) return kRefused;
    const ResistanceAssessment assessment = assessResistance(code, cls, *fit);
    std::copy(assessment.results.begin(), assessment.results.end(), results.begin());
    return {VESK_OK, verdictText(VerdictKind::Resistance, assessment.bestClass, cls)};
}

// Thermocouples and current outputs: each point's signal converted and compared with its reference.
// `judge` fills the point's two results and returns its deviation (the measure that classes bound).
template <class Judge>
std::optional<std::vector<long double>> judgePoints(uint8_t count, uint8_t code, long double lo, long double hi,
                                                    std::span<const long double> points, std::span<long double> results,
                                                    Judge judge)
{
    // Zeroed up front. If point i fails to convert, the points before it keep their written
    // results and the rest stay 0.
    std::fill_n(results.begin(), 2 * count, 0.0L);
    std::vector<long double> deviations(count);
    for (int i = 0; i < count; ++i) {
        long double t = 0.0L;
        // Signal to temperature without own coefficients; one point that fails to convert refuses
        // the whole protocol.
        if (directCalc(code, points[2 * i], lo, hi, {}, t) != VESK_OK) return std::nullopt;
        deviations[i] = judge(t, points[2 * i + 1], results.subspan(2 * i, 2));
    }
    return deviations;
}

bool enoughPoints(uint8_t count, std::span<const long double> points, std::span<long double> results)
{
    // Example: count 3 needs at least six `points` entries (three signal and reference pairs) and
    // six result slots.
    return count >= 2 && points.size() >= 2u * count && results.size() >= 2u * count;
}

Verdict thermocoupleVerdict(uint8_t count, uint8_t code, uint8_t cls, std::span<const long double> points,
                            std::span<long double> results)
{
    if (cls > 2 || !enoughPoints(count, points, results)) return kRefused;
    // The range ends are fixed at 0 and 1 here, so the caller's rangeLo and rangeHi play no part
    // for thermocouples.
    const auto deviations = judgePoints(count, code, 0.0L, 1.0L, points, results,
                                        [&](long double t, long double tRef, std::span<long double> out) {
                                            // Example: a signal that converts to 101.3 against a
                                            // reference of 100 gives a deviation of 1.3. Class k
                                            // holds at that point only if its tolerance at 100
                                            // exceeds 1.3.
                                            out[0] = t - tRef;
                                            out[1] = classTolerance(code, cls, tRef).value_or(kNoValue);
                                            return out[0];
                                        });
    if (!deviations) return kRefused;
    // The tolerance is looked up again for each class at each reference temperature. An undefined
    // tolerance fails that class, and so does a deviation equal to the tolerance.
    const int best = bestClassMetByAll(3, count, [&](int k, int i) {
        const auto tolerance = classTolerance(code, static_cast<uint8_t>(k), points[2 * i + 1]);
        return tolerance && std::fabs((*deviations)[i]) < *tolerance;
    });
    return {VESK_OK, verdictText(VerdictKind::Thermocouple, best, cls)};
}

Verdict currentOutputVerdict(uint8_t count, uint8_t code, uint8_t cls, long double lo, long double hi,
                             std::span<const long double> points, std::span<long double> results)
{
    // The negated comparison also refuses a NaN range. Classes go up to 5 because percentClass is
    // read for k from 0 to 5.
    if (cls > 5 || !(hi - lo > 0.0L) || !enoughPoints(count, points, results)) return kRefused;
    const NshRecord& record = *nshRecord(code);
    const auto errors = judgePoints(count, code, lo, hi, points, results,
                                    [&](long double t, long double tRef, std::span<long double> out) {
                                        // A point without a reduced error gets kNoValue, which
                                        // fails every class in the test below.
                                        out[0] = reducedError(t, tRef, lo, hi).value_or(kNoValue);
                                        out[1] = record.percentClass[cls];
                                        return out[0];
                                    });
    if (!errors) return kRefused;
    const int best = bestClassMetByAll(6, count, [&](int k, int i) {
        return (*errors)[i] != kNoValue && std::fabs((*errors)[i]) < record.percentClass[k];
    });
    return {VESK_OK, verdictText(VerdictKind::CurrentOutput, best, cls)};
}

}  // namespace

Verdict protocolByPoints(uint8_t count, uint8_t code, uint8_t requestedClass, long double rangeLo, long double rangeHi,
                         std::span<const long double> points, std::span<long double> results)
{
    if (isResistance(code)) return resistanceVerdict(count, code, requestedClass, points, results);
    if (isThermocouple(code)) return thermocoupleVerdict(count, code, requestedClass, points, results);
    if (isCurrentOutput(code))
        return currentOutputVerdict(count, code, requestedClass, rangeLo, rangeHi, points, results);
    return {VESK_ERR_BAD_ARGUMENT, {}};
}

}  // namespace vesk::calc
