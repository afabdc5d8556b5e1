#pragma once
// "Доступ к настройкам АЦП": asks for the word of the ADC settings lock. The word is masked while
// typed and never kept after the dialog closes.
#include <QString>

#include <optional>

#include "widgets/program_dialog.h"

class QLineEdit;

namespace workstation::ui {

class AccessDialog : public ProgramDialog {
    Q_OBJECT
public:
    explicit AccessDialog(QWidget* parent = nullptr);

    // Shows the dialog modally with an empty edit; the word typed after "OK", nothing after "Отмена".
    std::optional<QString> askWord();

    QLineEdit* passwordEdit() const { return edit_; }

private:
    QLineEdit* edit_;
};

}  // namespace workstation::ui
