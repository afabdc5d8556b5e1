#include "widgets/program_dialog.h"

#include <QPushButton>

namespace workstation::ui {

void ProgramDialog::setDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
}

void ProgramDialog::showEvent(QShowEvent* event)
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // A dialog of its own inside this one settles its buttons itself.
        if (button->window() != this) continue;
        button->setAutoDefault(defaultButton_ != nullptr);
        button->setDefault(button == defaultButton_);
    }
    QDialog::showEvent(event);
}

}  // namespace workstation::ui
