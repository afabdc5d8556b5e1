#pragma once
#include <QWidget>

namespace workstation::ui {

// Takes every cell edit still open in a grid or list under root into its model and closes the
// editor, as leaving the cell would.
void commitOpenEdits(QWidget* root);

}  // namespace workstation::ui
