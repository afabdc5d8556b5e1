#include "platform/widgets/dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform::widgets {
namespace {

bool isEnter(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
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
    QDialog::showEvent(event);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // A focused button that is no auto-default leaves Enter to its dialog.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused != nullptr && focused->isEnabled() && isEnter(*event)) {
        focused->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace platform::widgets
