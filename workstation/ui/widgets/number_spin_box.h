#pragma once
// The program's spin box. Any text may be typed; when the typing ends (Enter, leaving the field,
// a step, a command) a number within the range is taken and shown as taken, and any other text is
// refused with a message while the last value taken comes back. "." and "," both mark decimals;
// no text is ever read with a digit-grouping mark.
#include <QDoubleSpinBox>

#include "core/services/prompter.h"
#include "widgets/number_rule.h"

namespace workstation::ui {

struct SpinField {
    double min;
    double max;
    double step = 1.0;
    int decimals = 0;                       // 0: a whole-number field
    Fraction fraction = Fraction::Refused;  // what a whole-number field does with a fraction
};

class NumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    NumberSpinBox(const QString& name, const SpinField& field, Prompter& prompter, QWidget* parent = nullptr);

    // Takes the open text, or refuses it with the message and shows the last value again. False
    // when it was refused.
    bool takeText();

    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void stepBy(int steps) override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberRule rule_;
    Prompter& prompter_;
};

}  // namespace workstation::ui
