#pragma once
// The mark of the keyboard's place in the program's grids and lists: a frame in the colour of the
// text, plain on every background a cell takes, where the style's own is a pale tint that white
// all but hides.
class QPainter;
class QPalette;
class QRect;

namespace workstation::ui {

// Drawn inside the rectangle.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace workstation::ui
