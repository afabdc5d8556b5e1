#pragma once
// "О Программе...": the program's title and version.
#include "widgets/program_dialog.h"

namespace workstation::ui {

class AboutDialog : public ProgramDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace workstation::ui
