/*
 * Shows the colour dialog, starting from the last accepted colour, and remembers each accepted
 * choice.
 */
#include "chart/dialog_color_chooser.h"

#include <QColorDialog>

namespace workstation::ui {

std::optional<QColor> DialogColorChooser::choose()
{
    const QColor chosen = last_ ? QColorDialog::getColor(*last_) : QColorDialog::getColor();
    // On cancel the colour is invalid: nothing is returned and last_ keeps the earlier choice.
    if (!chosen.isValid()) return std::nullopt;
    last_ = chosen;
    return chosen;
}

}  // namespace workstation::ui
