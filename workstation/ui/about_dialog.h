#pragma once
// "О Программе...": the program's title and version.
#include <QDialog>

namespace workstation::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace workstation::ui
