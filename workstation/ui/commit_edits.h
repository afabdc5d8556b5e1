#pragma once
#include <QWidget>

class QAbstractItemView;

namespace workstation::ui {

// Takes every cell edit still open in a grid or list under root into its model and closes the
// editor, as leaving the cell would; the edit of the kept view, if any, stays open.
void commitOpenEdits(QWidget* root, const QAbstractItemView* kept = nullptr);

// Closes the view's open cell edit without taking its text.
void discardOpenEdit(QAbstractItemView* view);

// Takes or refuses the open text of the number edit or spin box that has the keyboard focus, as
// leaving it would; a press inside that field (pressed) leaves it open. False when it was refused.
bool takeOpenNumber(const QWidget* pressed = nullptr);

}  // namespace workstation::ui
