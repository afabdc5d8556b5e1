#pragma once
// The mark of the keyboard's place on a control or a cell: a frame in the colour of the text, plain
// on every background a cell takes, where the platform style's own is a pale tint that white all
// but hides.
class QPainter;
class QPalette;
class QRect;

namespace platform::widgets {

// Drawn inside the rectangle.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace platform::widgets
