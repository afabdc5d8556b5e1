#pragma once
// "Имя образцового термометра": asks for a new name until it is one the library can take.
#include <functional>
#include <optional>

#include "core/channels/thermometer_library.h"
#include "widgets/program_dialog.h"

class QLineEdit;

namespace workstation {
class Prompter;
}

namespace workstation::ui {

class ThermometerRenameDialog : public ProgramDialog {
    Q_OBJECT
public:
    using Check = std::function<ThermometerLibrary::NameCheck(const QString& typed)>;

    ThermometerRenameDialog(Prompter& prompter, QWidget* parent = nullptr);

    // The accepted name, or nothing after "Отмена".
    std::optional<QString> askName(const QString& current, Check check);

    QLineEdit* nameEdit() const { return edit_; }
    // "OK": a refused name is explained and the dialog stays open.
    void confirm();

private:
    Prompter& prompter_;
    QLineEdit* edit_;
    Check check_;
    QString accepted_;
};

}  // namespace workstation::ui
