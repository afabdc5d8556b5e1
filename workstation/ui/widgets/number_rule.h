#pragma once
// What a numeric field takes of the operator's text, and the message for a text it refuses.
#include <QString>

#include <optional>

namespace workstation::ui {

// What a whole-number field does with a fraction; a field of decimals keeps it.
enum class Fraction { Kept, Dropped, Refused };

struct NumberRule {
    double min;
    double max;
    Fraction fraction = Fraction::Kept;
};

// The number the text gives ("." or "," as the decimal mark) under the rule: a dropped fraction
// is dropped before the range is checked. Nothing when the rule refuses it.
std::optional<double> takenNumber(const QString& text, const NumberRule& rule);

// "Значение должно быть числом от <min> до <max>".
QString rangeRefusal(double min, double max);

}  // namespace workstation::ui
