#pragma once
// Ends the operator's open typing before any command runs, as leaving the field would: the text of
// the number edit or spin box with the keyboard focus at a mouse press outside it, at a shortcut
// and when the window closes (a refused text stops the command on that press), and a cell edit
// open in a grid or list of the window at a press outside the editor, at a shortcut and when the
// window closes. A menu, a toolbar button or a shortcut takes no focus, so without it a command
// would read the field as it was before the typing. One filter for the whole application.
// A cell edit whose taking would delete the recorded points is left open at these commands: the
// command may be one that leaves the project, which must not cost the points. Only a save or
// the operator's Enter or leaving the cell takes it.
#include <QObject>

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace workstation::ui {

class OpenEditGuard : public QObject {
public:
    // The grid whose open edit would delete the recorded points, or null.
    using KeptEdit = std::function<const QAbstractItemView*()>;

    // Watches the application's events while window lives.
    OpenEditGuard(QWidget* window, KeptEdit keptEdit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startsCommand(QObject* watched, const QEvent* event) const;
    // The key is the shortcut of one of the window's actions, enabled or not.
    bool isWindowShortcut(const QKeyEvent* key) const;

    QWidget* window_;
    KeptEdit keptEdit_;
};

}  // namespace workstation::ui
