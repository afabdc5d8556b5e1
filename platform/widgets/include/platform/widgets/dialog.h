#pragma once
// The base of every dialog. Qt makes each push button of a dialog auto-default, so that Enter
// anywhere presses the button last focused or the first one, and a button box makes its first
// accepting button the default. Here Enter presses nothing in a dialog that names no default; in
// one that does, it presses the focused button, else the default.
#include <QDialog>
#include <QPointer>

class QPushButton;

namespace platform::widgets {

class Dialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // The button Enter presses.
    void setDefaultButton(QPushButton* button);

    // Settles the buttons after the dialog's children were shown, a button box among them.
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QPushButton> defaultButton_;
};

}  // namespace platform::widgets
