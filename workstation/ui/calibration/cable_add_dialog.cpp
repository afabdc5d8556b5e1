#include "calibration/cable_add_dialog.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workstation::ui {

CableAddDialog::CableAddDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmCableAdd"));
    setWindowTitle(QStringLiteral("Номер токового кабеля"));
    setModal(true);
    numberEdit_ = new QLineEdit;
    numberEdit_->setObjectName(QStringLiteral("Edit1"));
    numberEdit_->setValidator(new QIntValidator(1, CableList::kMaxNumber, this));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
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
    added_.reset();
    const std::optional<int> free = cables.proposal();
    numberEdit_->setText(free ? QString::number(*free) : QString());
    numberEdit_->setFocus();
    exec();
    cables_ = nullptr;
    return added_;
}

void CableAddDialog::accept()
{
    if (cables_ == nullptr) return;
    bool number = false;
    const int value = numberEdit_->text().toInt(&number);
    const OpResult written = number ? cables_->add(value) : OpResult::failure(cable_texts::kNumberMissing);
    if (written.error == cable_texts::kNumberMissing || written.error == cable_texts::kNumberTaken) {
        prompter_.ask({kErrorTitle, written.error, Button::Ok, Button::Ok, PromptIcon::Error});
        numberEdit_->setFocus();
        return;
    }
    added_ = CableAdded{written, CableList::numberText(value)};
    QDialog::accept();
}

}  // namespace workstation::ui
