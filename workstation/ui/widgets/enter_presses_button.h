#pragma once
// Enter and the keypad's Enter press the focused push or tool button of a window that is no dialog,
// as they do in the program's dialogs: outside a dialog Qt leaves a button to Space alone. The
// keys reach the window only where the focused control left them; an edit or a grid keeps its own.
#include <QObject>

class QWidget;

namespace workstation::ui {

class EnterPressesButton : public QObject {
public:
    // Watches the keys that reach the window while it lives.
    explicit EnterPressesButton(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace workstation::ui
