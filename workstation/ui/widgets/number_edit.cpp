#include "widgets/number_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "widgets/number_rule.h"

namespace workstation::ui {

// No key is held back: a text silently cut to what a filter lets through ("25,5" to "255") would
// be a number the operator never typed.
NumberEdit::NumberEdit(const QString& name, NumberField field, Prompter& prompter, QWidget* parent)
    : QLineEdit(parent), field_(std::move(field)), prompter_(prompter)
{
    setObjectName(name);
}

std::optional<double> NumberEdit::value() const
{
    return parseOperatorNumber(text());
}

void NumberEdit::showValue(double value)
{
    taken_ = value;
    setText(field_.format(value));
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the edit's own menu) or another window taking the keyboard does not leave the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) takeText();
}

// A refused text keeps Enter: the operator reads the refusal, and no button acts on the old number.
void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->setAccepted(!takeText());
}

bool NumberEdit::takeText()
{
    const QString shown = field_.format(taken_);
    if (text() == shown || (field_.emptyLeft && text().trimmed().isEmpty())) return true;
    const std::optional<double> number =
        takenNumber(text(), {field_.min, field_.max, field_.whole ? Fraction::Refused : Fraction::Kept});
    if (!number) {
        // The good text comes back before the box opens: the focus the box takes finds nothing to refuse.
        setText(shown);
        prompter_.ask({kAttentionTitle, refusal(), Button::Ok, Button::None, PromptIcon::Warning});
        return false;
    }
    const bool changed = *number != taken_;
    showValue(*number);
    if (changed) emit valueTaken(*number);
    return true;
}

QString NumberEdit::refusal() const
{
    if (!field_.refusal.isEmpty()) return field_.refusal;
    if (field_.min == std::numeric_limits<double>::lowest() && field_.max == std::numeric_limits<double>::max())
        return QStringLiteral("Значение должно быть числом");
    return rangeRefusal(field_.min, field_.max);
}

}  // namespace workstation::ui
