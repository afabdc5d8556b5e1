#pragma once
// The base of every dialog. Qt makes each push button of a dialog auto-default, so that Enter
// anywhere presses the button last focused or the first one, and a button box makes its first
// accepting button the default. Here Enter on a focused push button presses that button, as the
// platform does; Enter elsewhere presses the default the dialog names, and nothing without one.
#include <QDialog>
#include <QPointer>

class QPushButton;

namespace platform::widgets {

class Dialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // The button Enter presses where the focus is on no push button.
    void setDefaultButton(QPushButton* button);

    // Settles the buttons after the dialog's children were shown, a button box among them.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QPushButton> defaultButton_;
};

}  // namespace platform::widgets
