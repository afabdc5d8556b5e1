/*
 * Turns the operator's text into a number under a field's rule, and builds the message shown when
 * the text is refused.
 */
#include "widgets/number_rule.h"

#include <cmath>

#include "core/text/text_helpers.h"

namespace workstation::ui {

std::optional<double> takenNumber(const QString& text, const NumberRule& rule)
{
    std::optional<double> number = parseOperatorNumber(text);
    if (!number) return std::nullopt;
    // The fraction test compares the number with its truncation: 3.5 truncates to 3 and counts as
    // a fraction, while 4.0 does not.
    const bool fraction = std::trunc(*number) != *number;
    if (fraction && rule.fraction == Fraction::Refused) return std::nullopt;
    // With Dropped, 12.7 becomes 12 before the range check, so in a field from 0 to 12 it is taken
    // as 12.
    if (rule.fraction == Fraction::Dropped) number = std::trunc(*number);
    // Both ends of the range are taken.
    if (*number < rule.min || *number > rule.max) return std::nullopt;
    return number;
}

QString rangeRefusal(double min, double max)
{
    return QStringLiteral("Значение должно быть числом от %1 до %2").arg(editNumberText(min), editNumberText(max));
}

}  // namespace workstation::ui
