/*
 * Computes the verdict on a resistance-thermometer pair: it checks the request, subtracts the
 * cable resistance from both readings of each point, and derives each thermometer's quadratic
 * coefficient. It then fits each thermometer's resistance curve through the first two points and
 * computes the pair's difference error per row against nominal resistances. Each thermometer is
 * also assessed alone. Both thermometers' six values go into `results`, and the three verdict
 * clauses are joined by "|".
 */
#include "calc/ktpr_verdict.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "calc/calc_limits.h"
#include "calc/code_group.h"
#include "calc/nsh_record.h"
#include "calc/quadratic_fit.h"
#include "calc/resistance_fit.h"
#include "calc/reverse_calc.h"
#include "calc/verdict_text.h"
#include "vesk.h"

namespace vesk::calc {
namespace {

const Verdict kRefused{VESK_ERR_CALC_REFUSED, {}};

bool acceptable(const KtprRequest& q, std::span<long double> points, std::span<long double> results,
                const KtprRows& rows)
{
    // `tx` sets the row count, and the other three row spans must match it; `results` needs 12
    // slots, six per thermometer.
    const std::size_t n = rows.tx.size();
    return (q.count == 2 || q.count == 3) && q.class1 <= 2 && q.class2 <= 2 && std::isfinite(q.cableR) &&
           points.size() >= 3u * q.count && results.size() >= 12 && rows.dT.size() == n && rows.permitted.size() == n &&
           rows.errors.size() == n;
}

// B of each thermometer: the metal's constant from two points, c/a of the fitted quadratic from three.
std::optional<std::array<long double, 2>> quadraticCoefficients(const KtprRequest& q, std::span<const long double> p)
{
    if (q.count == 2) {
        // 53М2 and 46П have no two-point constant of their own.
        if (q.code == 6 || q.code == 9) return std::nullopt;
        return std::array{metalB(q.code), metalB(q.code)};
    }
    // Only the three-point case reads all nine values, so only it range-checks them.
    for (long double v : p.first(9))
        if (!within(v, -1e10L, 1e10L)) return std::nullopt;
    std::array<long double, 2> b{};
    for (int k = 0; k < 2; ++k) {
        // Fits resistance of thermometer k (k 0 reads R1, k 1 reads R2) over the three
        // temperatures; a zero leading coefficient would make c/a undefined, so it refuses.
        const auto fit = fitQuadratic({p[2], p[5], p[8]}, {p[k], p[3 + k], p[6 + k]});
        if (!fit || fit->a == 0.0L) return std::nullopt;
        b[k] = fit->c / fit->a;
    }
    return b;
}

std::optional<long double> nominalResistance(uint8_t code, long double t)
{
    long double r = 0.0L;
    if (reverseCalc(code, t, 0.0L, 1.0L, {}, r) != VESK_OK) return std::nullopt;
    return r;
}

// The difference error of each row; false when a nominal resistance cannot be computed (the rows
// before it keep their errors).
bool pairErrors(const KtprRequest& q, const ResistanceFit& cold, const ResistanceFit& hot, const KtprRows& rows)
{
    const NshRecord& r = *nshRecord(q.code);
    for (std::size_t i = 0; i < rows.tx.size(); ++i) {
        // The cold thermometer sits dT below the hot one's temperature.
        const long double tCold = rows.tx[i] - rows.dT[i];
        const auto nominalCold = nominalResistance(q.code, tCold);
        const auto nominalHot = nominalResistance(q.code, rows.tx[i]);
        if (!nominalCold || !nominalHot) return false;
        const long double d1 = cold.resistance(tCold) - *nominalCold;
        const long double d2 = hot.resistance(rows.tx[i]) - *nominalHot;
        // Dividing by a·r0, the ohm per degree of the linear term, turns ohms into degrees: a
        // 0.00428, r0 100 gives 0.428 ohm per degree, so 0.0428 ohm of difference is 0.1 degree.
        long double error = (d2 - d1) / (r.a * r.r0);
        if (q.percent) error = rows.dT[i] == 0.0L ? kNoValue : error * 100.0L / rows.dT[i];
        rows.errors[i] = error;
    }
    return true;
}

bool pairMet(const KtprRows& rows)
{
    for (std::size_t i = 0; i < rows.errors.size(); ++i)
        if (!(std::fabs(rows.errors[i]) <= std::fabs(rows.permitted[i]))) return false;
    return true;
}

}  // namespace

Verdict ktprVerdict(const KtprRequest& q, std::span<long double> points, std::span<long double> results,
                    const KtprRows& rows)
{
    if (!isResistance(q.code)) return {VESK_ERR_BAD_ARGUMENT, {}};
    if (!acceptable(q, points, results, rows)) return kRefused;
    // A refusal from here on leaves `results` all zero, while one at the line above leaves it
    // untouched.
    std::fill(results.begin(), results.end(), 0.0L);
    for (int i = 0; i < q.count; ++i) {
        // Changes the caller's points in place, even when a later step refuses.
        points[3 * i] -= q.cableR;
        points[3 * i + 1] -= q.cableR;
    }
    const auto b = quadraticCoefficients(q, points);
    if (!b) return kRefused;
    const auto cold = fitTwoPoints(points[0], points[2], points[3], points[5], (*b)[0]);
    const auto hot = fitTwoPoints(points[1], points[2], points[4], points[5], (*b)[1]);
    if (!cold || !hot) return kRefused;
    if (!pairErrors(q, *cold, *hot, rows)) return kRefused;

    const ResistanceAssessment first = assessResistance(q.code, q.class1, *cold);
    const ResistanceAssessment second = assessResistance(q.code, q.class2, *hot);
    std::copy(first.results.begin(), first.results.end(), results.begin());
    // The hot thermometer's values start at index 6.
    std::copy(second.results.begin(), second.results.end(), results.begin() + 6);
    return {VESK_OK, verdictText(VerdictKind::Resistance, first.bestClass, q.class1) + "|" +
                         verdictText(VerdictKind::Resistance, second.bestClass, q.class2) + "|" +
                         pairClause(pairMet(rows))};
}

}  // namespace vesk::calc
