/*
 * A modal name dialog: askName stores the caller's check, fills and focuses the edit, then runs
 * the dialog. Each OK press runs confirm, which either shows the check's refusal through the
 * prompter and keeps the dialog open, or stores the checked name and accepts.
 */
#include "thermometers/thermometer_rename_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/prompter.h"

namespace workstation::ui {

ThermometerRenameDialog::ThermometerRenameDialog(Prompter& prompter, QWidget* parent)
    : ProgramDialog(parent), prompter_(prompter), edit_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmTermRename"));
    setWindowTitle(QStringLiteral("Имя образцового термометра"));
    edit_->setObjectName(QStringLiteral("Edit1"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    setDefaultButton(ok);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ThermometerRenameDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Имя термометра"), this));
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

std::optional<QString> ThermometerRenameDialog::askName(const QString& current, Check check)
{
    // The check is kept for confirm, which runs on each OK press while exec is waiting.
    check_ = std::move(check);
    edit_->setText(current);
    edit_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return accepted_;
}

void ThermometerRenameDialog::confirm()
{
    const ThermometerLibrary::NameCheck result = check_(edit_->text());
    if (result.problem) {
        prompter_.ask({kErrorTitle, *result.problem, Button::Ok, Button::Ok, PromptIcon::Error});
        edit_->setFocus();
        return;
    }
    // The name the check returns is stored, and askName hands it back once exec ends Accepted.
    accepted_ = result.name;
    accept();
}

}  // namespace workstation::ui
