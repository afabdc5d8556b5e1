#pragma once
// "Номер токового кабеля": asks for the number of a new current cable and adds it to the list
// (one write of vesk.ini). Refused numbers keep the dialog open with their message.
#include <optional>

#include "core/calibration/cable_list.h"
#include "core/services/prompter.h"
#include "widgets/program_dialog.h"

namespace workstation::ui {

class NumberEdit;

struct CableAdded {
    OpResult written;  // a failed write leaves the list as it was
    QString number;    // "01" to "99"
};

class CableAddDialog : public ProgramDialog {
    Q_OBJECT
public:
    explicit CableAddDialog(Prompter& prompter, QWidget* parent = nullptr);

    // Shows the dialog modally with the smallest free number proposed; nothing after "Отмена".
    std::optional<CableAdded> run(CableList& cables);

    NumberEdit* numberEdit() const { return numberEdit_; }

public slots:
    void accept() override;

private:
    void refuse(const QString& text);

    Prompter& prompter_;
    NumberEdit* numberEdit_;
    CableList* cables_ = nullptr;
    std::optional<CableAdded> added_;
};

}  // namespace workstation::ui
