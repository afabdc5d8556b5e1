#pragma once
// Enter and the keypad's Enter on a focused push button press it, in the dialogs and the main
// window alike; Qt leaves a button that is no auto-default to Space alone.
class QKeyEvent;
class QWidget;

namespace platform::widgets {

// Clicks the window's focused, enabled push button when the key is a plain Enter; true when it did.
bool pressFocusedButton(const QWidget& window, const QKeyEvent& event);

}  // namespace platform::widgets
