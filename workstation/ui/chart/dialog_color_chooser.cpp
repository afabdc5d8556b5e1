#include "chart/dialog_color_chooser.h"

#include <QColorDialog>

namespace workstation::ui {

std::optional<QColor> DialogColorChooser::choose(const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(last_.value_or(initial));
    if (!chosen.isValid()) return std::nullopt;
    last_ = chosen;
    return chosen;
}

}  // namespace workstation::ui
