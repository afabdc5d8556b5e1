/*
 * Builds a verdict sentence from fixed Russian clauses: one on whether the requested class is
 * reached, a slash, then the best class met by name or a clause saying none is. Classes are
 * indexed from 0 upward, and a lower index counts as better, since bestClass <= requestedClass
 * means the request is met.
 */
#include "calc/verdict_text.h"

#include <array>
#include <string_view>

namespace vesk::calc {
namespace {

constexpr std::string_view kRequestedMet = "удовлетворяет заданному классу допуска";
constexpr std::string_view kRequestedNotMet = "не удовлетворяет заданному классу допуска";
constexpr std::string_view kClassMet = "удовлетворяет классу ";
constexpr std::string_view kNoClassMet = "не удовлетворяет ни одному классу допуска";

constexpr std::array<std::string_view, 3> kResistanceClasses = {"A", "B", "C"};
constexpr std::array<std::string_view, 3> kThermocoupleClasses = {"1", "2", "3"};
constexpr std::array<std::string_view, 6> kCurrentClasses = {"0.10 %.", "0.25 %.", "0.50 %.",
                                                             "1.00 %.", "1.50 %.", "2.00 %."};

// Indexes without a bounds check, so k must lie in 0..classCount(kind)-1; verdictText calls it
// only when bestClass is below that count. Any kind other than the first two reads the
// current-output table.
std::string_view className(VerdictKind kind, int k)
{
    switch (kind) {
    case VerdictKind::Resistance: return kResistanceClasses[k];
    case VerdictKind::Thermocouple: return kThermocoupleClasses[k];
    default: return kCurrentClasses[k];
    }
}

}  // namespace

int classCount(VerdictKind kind)
{
    return kind == VerdictKind::CurrentOutput ? 6 : 3;
}

std::string verdictText(VerdictKind kind, int bestClass, int requestedClass)
{
    // Example: bestClass 1 against requestedClass 2 gives the met clause; bestClass 3 against 2
    // gives the unmet one.
    std::string text(bestClass <= requestedClass ? kRequestedMet : kRequestedNotMet);
    text += '/';
    if (bestClass < classCount(kind)) {
        text += kClassMet;
        text += className(kind, bestClass);
    } else {
        text += kNoClassMet;
        // Only current-output texts close the no-class clause with a full stop, as their class
        // names carry one.
        if (kind == VerdictKind::CurrentOutput) text += '.';
    }
    return text;
}

std::string pairClause(bool met)
{
    return met ? "основная погрешность КТПР удовлетворяет заданным погрешностям"
               : "основная погрешность КТПР не удовлетворяет заданным погрешностям";
}

}  // namespace vesk::calc
