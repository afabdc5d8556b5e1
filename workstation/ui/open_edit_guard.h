#pragma once
// Ends the operator's open typing before any command runs, as leaving the field would: the text of
// the number edit or spin box with the keyboard focus at a mouse press outside it, at a shortcut
// and when the window closes (a refused text stops the command on that press), and a cell edit
// open in a grid or list of the window at a press outside the editor and at a shortcut. A menu, a
// toolbar button or a shortcut takes no focus, so without it a command would read the field as it
// was before the typing. One filter for the whole application.
#include <QObject>

class QKeyEvent;
class QWidget;

namespace workstation::ui {

class OpenEditGuard : public QObject {
public:
    // Watches the application's events while window lives.
    explicit OpenEditGuard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startsCommand(QObject* watched, const QEvent* event) const;
    // The key is the shortcut of one of the window's actions, enabled or not.
    bool isWindowShortcut(const QKeyEvent* key) const;

    QWidget* window_;
};

}  // namespace workstation::ui
