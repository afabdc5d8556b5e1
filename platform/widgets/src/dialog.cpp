#include "platform/widgets/dialog.h"

#include <QPushButton>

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

}  // namespace platform::widgets
