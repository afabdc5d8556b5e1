#pragma once
// What the keyboard finds on each control of a window: Enter pressing what Space presses, and a
// focused control drawn visibly apart from itself unfocused.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::widgets::testing {

// A control named by class and object name, or its caption where it has no object name.
QString controlName(const QWidget* control);

// Every control of the window the keyboard can focus, in the order of the focus chain: shown,
// enabled, taking Tab, handing the focus to no proxy.
QList<QWidget*> keyboardControls(QWidget& window);

// The buttons that a key clicked with the focus on one push or tool button, by their captions.
struct ButtonKeys {
    QString button;
    QStringList space;
    QStringList enter;
    QStringList keypadEnter;  // the keypad's Enter
};

// Each push and tool button the keyboard reaches, focused and pressed with Space, Enter and the
// keypad's Enter in turn, the keys sent to the window's focused widget as the system sends them.
// The commands of the window's buttons are cut off for good: only which button a key clicked is
// looked at.
QList<ButtonKeys> pressEachButton(QWidget& window);

// The contrast ratio of two colours as the eye takes it, from 1 (equal) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

// Whether the control, drawn as it is with the focus and again once the program has moved the
// focus to the other control, or taken it where there is no other, differs plainly: pixels that a contrast of at least
// 3 sets apart (on a scale of 1 for equal colours to 21 for black on white) reach a frame's extent both ways.
bool markedApart(QWidget& control, QWidget* other);

// The controls the keyboard reaches whose focus shows no plain mark, each focused by the program in
// a window as it is at its showing, before any key has moved the focus. Needs the window active.
QStringList unmarkedControls(QWidget& window);

}  // namespace platform::widgets::testing
