/*
 * Lets the operator edit the project's additional information as a multi-line memo. The memo
 * starts from the model's lines joined by newlines. On OK the text is split back into lines and
 * handed to the model, and the dialog closes only if the model accepts them.
 */
#include "additional_info_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workstation::ui {

AdditionalInfoDialog::AdditionalInfoDialog(SettingsModel& model, Prompter& prompter, QWidget* parent)
    : ProgramDialog(parent), model_(model), prompter_(prompter), memo_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmSetInfo"));
    setWindowTitle(QStringLiteral("Дополнительные сведения"));
    memo_->setObjectName(QStringLiteral("Memo1"));
    // A tab character would go into a line the protocols print.
    memo_->setTabChangesFocus(true);
    memo_->setPlainText(model_.additionalInfoLines().join(QLatin1Char('\n')));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    QPushButton* clear = buttons->addButton(QStringLiteral("Очистить"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // "Очистить" only empties the memo; nothing reaches the model until OK.
    connect(clear, &QPushButton::clicked, memo_, &QPlainTextEdit::clear);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addWidget(buttons);
}

QStringList AdditionalInfoDialog::lines() const
{
    const QString text = memo_->toPlainText();
    // Splitting an empty string would give one empty line, so an empty memo yields an empty list
    // instead; "a\nb" yields two lines.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void AdditionalInfoDialog::accept()
{
    // The lines go to the model before the dialog closes, and a refusal comes back as an OpResult
    // carrying the error text.
    if (const OpResult taken = model_.editAdditionalInfo(lines()); !taken) {
        // The refusal is shown as a warning and the method returns, so the dialog stays open with
        // the typed text intact.
        prompter_.ask({kAttentionTitle, taken.error, Button::Ok, Button::Ok, PromptIcon::Warning});
        return;
    }
    QDialog::accept();
}

}  // namespace workstation::ui
