#pragma once
// "Настройки программы": the start-up options of section "Program", shown modally from the file
// menu. Its rules are ProgramOptionsForm's; this is the view.

#include "core/services/file_chooser.h"
#include "core/settings/program_options_form.h"
#include "widgets/program_dialog.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace workstation::ui {

class ProgramOptionsDialog : public ProgramDialog {
    Q_OBJECT
public:
    ProgramOptionsDialog(const ProgramIni& ini, FileChooser& chooser, QString programDir, QWidget* parent = nullptr);

    // Loads the options, shows the dialog modally and, after "Ok", writes them; the status text
    // of the write, or nothing after "Отмена".
    std::optional<QString> run();

    QCheckBox* box(OptionBox which) const { return boxes_.at(static_cast<size_t>(which)); }
    QToolButton* projectButton() const { return projectButton_; }

private:
    void showForm();
    void chooseProject();

    const ProgramIni& ini_;
    FileChooser& chooser_;
    QString programDir_;
    ProgramOptionsForm form_;
    std::array<QCheckBox*, 4> boxes_{};
    QLineEdit* project_ = nullptr;
    QToolButton* projectButton_ = nullptr;
};

}  // namespace workstation::ui
