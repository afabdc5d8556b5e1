#include "platform/widgets/dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include "platform/widgets/enter_key.h"

namespace platform::widgets {
namespace {

// The first control the keyboard reaches: shown, enabled and taking Tab.
QWidget* firstField(QWidget& window)
{
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (w->window() == &window && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr)
            return w;
    }
    return nullptr;
}

}  // namespace

void Dialog::setDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
}

void Dialog::showEvent(QShowEvent* event)
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // A dialog of its own inside this one settles its buttons itself.
        if (button->window() != this) continue;
        button->setAutoDefault(defaultButton_ != nullptr);
        button->setDefault(button == defaultButton_);
    }
    // Restoring a minimised dialog is no new showing; a new one starts where the keyboard's way
    // starts, not on the button the last showing ended with.
    if (!event->spontaneous()) {
        if (QWidget* first = firstField(*this)) first->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // A focused button that is no auto-default leaves Enter to its dialog.
    if (pressFocusedButton(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace platform::widgets
