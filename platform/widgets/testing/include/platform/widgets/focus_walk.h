#pragma once
// A window's controls walked with Tab and Shift+Tab pressed on its focused widget, as the keyboard
// does, beside the order in which the operator reads them on the screen.
#include <QStringList>

class QWidget;

namespace platform::widgets::testing {

struct FocusWalk {
    // Every control of the window the keyboard can focus, in the order of the focus chain (shown,
    // enabled, taking Tab, handing the focus to no proxy), and the first one again at the end.
    QStringList round;
    // The same controls in reading order, going round from the round's first and back to it.
    QStringList reading;
    // The first control and each control focused after a press, as many presses as the round is long.
    QStringList forward;   // Tab
    QStringList backward;  // Shift+Tab
};

// Controls are named by class and object name.
FocusWalk walkFocus(QWidget& window);

}  // namespace platform::widgets::testing
