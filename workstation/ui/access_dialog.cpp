/*
 * Builds the masked password dialog and runs it modally through askWord, which clears the edit
 * before and after each showing, so the typed word lives only in the returned value.
 */
#include "access_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace workstation::ui {

AccessDialog::AccessDialog(QWidget* parent) : ProgramDialog(parent), edit_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmAccess"));
    setWindowTitle(QStringLiteral("Доступ к настройкам АЦП"));
    edit_->setObjectName(QStringLiteral("edPassword"));
    edit_->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Пароль"), edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::optional<QString> AccessDialog::askWord()
{
    edit_->clear();
    edit_->setFocus();
    // exec blocks in a nested event loop until OK or Отмена ends the dialog.
    const bool accepted = exec() == QDialog::Accepted;
    QString word = edit_->text();
    // The edit is cleared whichever button closed the dialog, so it never holds the word until the
    // next showing.
    edit_->clear();
    if (!accepted) {
        return std::nullopt;
    }
    return word;
}

}  // namespace workstation::ui
