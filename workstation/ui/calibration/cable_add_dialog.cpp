/*
 * Asks for a new cable number in a modal dialog and adds it through the CableList passed to run.
 * run proposes the list's free number, execs the dialog and returns whatever accept stored. accept
 * checks for an empty field, then the edit's own range check, then the list's add, and it closes
 * once add has been tried with a number that is not already taken. cables_ is set only while run
 * executes, so an accept outside run does nothing.
 */
#include "calibration/cable_add_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/number_edit.h"

namespace workstation::ui {

namespace {

// The edit's own refusal text for a value it will not take.
const QString kNumberRefused = QStringLiteral("Значение должно быть целым числом от 1 до 99");

// A click leaves the field alone, so "OK" judges the text as the operator left it and "Отмена"
// drops it unjudged; Tab still reaches the button.
QPushButton* button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

CableAddDialog::CableAddDialog(Prompter& prompter, QWidget* parent) : ProgramDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmCableAdd"));
    setWindowTitle(QStringLiteral("Номер токового кабеля"));
    setModal(true);
    numberEdit_ = new NumberEdit(
        QStringLiteral("Edit1"),
        {.min = 1, .max = CableList::kMaxNumber, .whole = true, .emptyLeft = true, .refusal = kNumberRefused},
        prompter);
    QPushButton* ok = button(QStringLiteral("OK"), "btnOk");
    setDefaultButton(ok);
    QPushButton* cancel = button(QStringLiteral("Отмена"), "btnCancel");
    connect(ok, &QPushButton::clicked, this, &CableAddDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CableAddDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Номер токового кабеля (1..99)")));
    layout->addWidget(numberEdit_);
    layout->addLayout(buttons);
}

std::optional<CableAdded> CableAddDialog::run(CableList& cables)
{
    cables_ = &cables;
    // A result from an earlier run must not carry over into this one.
    added_.reset();
    if (const std::optional<int> free = cables.proposal()) {
        numberEdit_->showValue(*free);
    } else {
        numberEdit_->clear();
    }
    numberEdit_->setFocus();
    // The result comes from added_, not from exec's return value: only accept sets it.
    exec();
    cables_ = nullptr;
    return added_;
}

void CableAddDialog::accept()
{
    // Outside run there is no list to add to.
    if (cables_ == nullptr) return;
    // An empty field gets the cable message rather than the edit's range refusal.
    if (numberEdit_->text().trimmed().isEmpty()) {
        refuse(cable_texts::kNumberMissing);
        return;
    }
    // takeText shows its own refusal; the focus goes back to the field for another try.
    if (!numberEdit_->takeText()) {
        numberEdit_->setFocus();
        return;
    }
    const int number = static_cast<int>(*numberEdit_->value());
    const OpResult written = cables_->add(number);
    // Only a taken number keeps the dialog open; any other outcome, including a failed write,
    // closes it and is handed back in CableAdded for the caller to report.
    if (written.error == cable_texts::kNumberTaken) {
        refuse(written.error);
        return;
    }
    // CableAdded carries the write's result and the number's text, which the caller uses to select
    // the new cable.
    added_ = CableAdded{written, CableList::numberText(number)};
    QDialog::accept();
}

void CableAddDialog::refuse(const QString& text)
{
    // An error prompt with OK only; the focus then returns to the field so the operator can
    // correct the number.
    prompter_.ask({kErrorTitle, text, Button::Ok, Button::Ok, PromptIcon::Error});
    numberEdit_->setFocus();
}

}  // namespace workstation::ui
