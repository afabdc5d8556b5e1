#pragma once
// Ends a cell edit still open in a grid or list of the window before any command of the operator
// runs, as leaving the cell would: at a mouse press outside the editor, at a shortcut and when the
// window closes. A menu, a toolbar button or a shortcut takes no focus from the editor, so without
// it a command would read the cell as it was before the edit. One filter for the whole application.
#include <QObject>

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

    QWidget* window_;
};

}  // namespace workstation::ui
