#pragma once
// "Дополнительные сведения": the additional information of the project as lines of a memo. Made
// for one use; "OK" hands the lines to the model, which refuses a line holding "|".
#include "core/services/prompter.h"
#include "core/settings/settings_model.h"
#include "widgets/program_dialog.h"

class QPlainTextEdit;

namespace workstation::ui {

class AdditionalInfoDialog : public ProgramDialog {
    Q_OBJECT
public:
    AdditionalInfoDialog(SettingsModel& model, Prompter& prompter, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return memo_; }
    // The memo's lines; an empty memo has none.
    QStringList lines() const;

    // "OK": closes only when the model takes the lines; a refusal is shown and the text stays.
    void accept() override;

private:
    SettingsModel& model_;
    Prompter& prompter_;
    QPlainTextEdit* memo_;
};

}  // namespace workstation::ui
