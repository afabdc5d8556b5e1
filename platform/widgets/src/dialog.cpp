#include "platform/widgets/dialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/widgets/enter_key.h"

namespace platform::widgets {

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
    if (pressFocusedButton(*this, *event)) return;
    QDialog::keyPressEvent(event);
}

}  // namespace platform::widgets
