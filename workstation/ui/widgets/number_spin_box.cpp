#include "widgets/number_spin_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace workstation::ui {

NumberSpinBox::NumberSpinBox(const QString& name, const SpinField& field, Prompter& prompter, QWidget* parent)
    : QDoubleSpinBox(parent),
      rule_{field.min, field.max, field.decimals > 0 ? Fraction::Kept : field.fraction},
      prompter_(prompter)
{
    setObjectName(name);
    setDecimals(field.decimals);
    setRange(field.min, field.max);
    setSingleStep(field.step);
    // Only the end of the typing takes a number: "1" on the way to "12" is never taken.
    setKeyboardTracking(false);
}

bool NumberSpinBox::takeText()
{
    const QString shown = textFromValue(value());
    if (lineEdit()->text() == shown) return true;
    const std::optional<double> number = takenNumber(lineEdit()->text(), rule_);
    if (!number) {
        // The good text comes back before the box opens: the focus the box takes finds nothing to refuse.
        lineEdit()->setText(shown);
        prompter_.ask(
            {kAttentionTitle, rangeRefusal(rule_.min, rule_.max), Button::Ok, Button::None, PromptIcon::Warning});
        return false;
    }
    // Shows what was taken also when the value stays ("3,5" in a field holding 3).
    setValue(*number);
    return true;
}

// Every text may stand while it is typed; the base class takes only the text of the value itself,
// so nothing but takeText() ever reads the operator's text.
QValidator::State NumberSpinBox::validate(QString& text, int& /*position*/) const
{
    return text == textFromValue(value()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberSpinBox::fixup(QString& /*text*/) const
{
}

double NumberSpinBox::valueFromText(const QString& text) const
{
    return takenNumber(text, rule_).value_or(value());
}

QString NumberSpinBox::textFromValue(double value) const
{
    return QString::number(value, 'f', decimals());
}

void NumberSpinBox::stepBy(int steps)
{
    if (takeText()) QDoubleSpinBox::stepBy(steps);
}

void NumberSpinBox::focusOutEvent(QFocusEvent* event)
{
    // A popup (the field's own menu) or another window taking the keyboard does not leave the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) takeText();
    QDoubleSpinBox::focusOutEvent(event);
}

// Passed on, Enter would press the dialog's default button, a command the operator never chose.
void NumberSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDoubleSpinBox::keyPressEvent(event);
        return;
    }
    takeText();
    event->accept();
}

}  // namespace workstation::ui
