#pragma once
// Enter and the keypad's Enter on a focused push or tool button press it, in the dialogs and the
// main window alike; Qt leaves a tool button, and a push button that is no auto-default, to Space.
class QKeyEvent;
class QWidget;

namespace platform::widgets {

// Clicks the window's focused, enabled push or tool button when the key is a plain Enter; true when
// it did.
bool pressFocusedButton(const QWidget& window, const QKeyEvent& event);

}  // namespace platform::widgets
