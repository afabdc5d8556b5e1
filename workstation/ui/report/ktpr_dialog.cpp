#include "report/ktpr_dialog.h"

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/number_edit.h"

namespace workstation::ui {
namespace {

QTableWidgetItem* centred(const QString& text, bool editable = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(editable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                            : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    return item;
}

QTableWidget* grid(const QString& name, const QStringList& titles)
{
    auto* table = new QTableWidget(0, titles.size());
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(titles);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    return table;
}

// The coefficients and the cable resistance take any number, shown as the section stores it.
NumberEdit* numberEdit(const QString& name, Prompter& prompter)
{
    return new NumberEdit(name, {.format = [](double value) { return report::ktprNumberText(value); }}, prompter);
}

}  // namespace

KtprDialog::KtprDialog(const ProgramIni& ini, Prompter& prompter, HelpViewer& help, QWidget* parent)
    : QDialog(parent), form_(ini, prompter), help_(help)
{
    setObjectName(QStringLiteral("frmKTPR"));
    setWindowTitle(QStringLiteral("Формирование протокола поверки КТПР"));
    setModal(true);
    buildLayout(prompter);
}

QRadioButton* KtprDialog::formulaButton(int formula) const
{
    if (formula == report::FormulaLinear) return rb01_;
    if (formula == report::FormulaInverse) return rb02_;
    return rb03_;
}

void KtprDialog::buildLayout(Prompter& prompter)
{
    // The first letters of "Tермометр" and "Tг, °C" are Latin, as the operator knows them.
    asgTerm_ =
        grid(QStringLiteral("asgTerm"), {QStringLiteral("Tермометр"), QStringLiteral("Зав. №"), QStringLiteral("Тип")});
    asgTerm_->setRowCount(2);
    asgTerm_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* btnChange = new QPushButton(QStringLiteral("Изменить"));
    btnChange->setObjectName(QStringLiteral("btnChange"));

    edR_ = numberEdit(QStringLiteral("edR"), prompter);
    auto* cable = new QHBoxLayout;
    cable->addWidget(new QLabel(QStringLiteral("Сопр. кабеля")));
    cable->addWidget(edR_);
    cable->addWidget(new QLabel(QStringLiteral("Ом")));

    auto* gbFormula = new QGroupBox(QStringLiteral(" Формула для расчета погрешности "));
    gbFormula->setObjectName(QStringLiteral("gbFormula"));
    rb01_ = new QRadioButton(QStringLiteral("x0 + x1*dT, °C"));
    rb02_ = new QRadioButton(QStringLiteral("x0/dT + x1, %"));
    rb03_ = new QRadioButton(QStringLiteral("Таблица, %"));
    rb01_->setObjectName(QStringLiteral("rb01"));
    rb02_->setObjectName(QStringLiteral("rb02"));
    rb03_->setObjectName(QStringLiteral("rb03"));
    edX0_ = numberEdit(QStringLiteral("edX0"), prompter);
    edX1_ = numberEdit(QStringLiteral("edX1"), prompter);
    auto* formulaLayout = new QGridLayout(gbFormula);
    formulaLayout->addWidget(rb01_, 0, 0);
    formulaLayout->addWidget(rb02_, 1, 0);
    formulaLayout->addWidget(rb03_, 2, 0);
    formulaLayout->addWidget(new QLabel(QStringLiteral("x0 = ")), 0, 1);
    formulaLayout->addWidget(edX0_, 0, 2);
    formulaLayout->addWidget(new QLabel(QStringLiteral("x1 = ")), 1, 1);
    formulaLayout->addWidget(edX1_, 1, 2);

    asgCalc_ = grid(QStringLiteral("asgCalc"),
                    {QStringLiteral("Tг, °C"), QStringLiteral("dT, °C"), QStringLiteral("Доп. погр.")});
    asgCalc_->setContextMenuPolicy(Qt::CustomContextMenu);
    calcMenu_ = new QMenu(this);
    QAction* deleteAction = calcMenu_->addAction(QString());
    auto* btnAdd = new QPushButton(QStringLiteral("Новая точка"));
    btnCalc_ = new QPushButton(QStringLiteral("Вычислить"));
    auto* btnOk = new QPushButton(QStringLiteral("Протокол"));
    auto* btnClose = new QPushButton(QStringLiteral("Отмена"));
    auto* btnHelp = new QPushButton(QStringLiteral("Помощь"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnCalc_->setObjectName(QStringLiteral("btnCalc"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnAdd, btnCalc_, btnOk, btnClose, btnHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(asgTerm_);
    layout->addWidget(btnChange);
    layout->addLayout(cable);
    layout->addWidget(gbFormula);
    layout->addWidget(asgCalc_);
    layout->addLayout(buttons);

    connect(btnChange, &QPushButton::clicked, this, [this] {
        form_.swapHotCold();
        render();
    });
    connect(edR_, &NumberEdit::valueTaken, this, [this](double value) { form_.setR(value); });
    connect(edX0_, &NumberEdit::valueTaken, this, [this](double value) { form_.setX0(value); });
    connect(edX1_, &NumberEdit::valueTaken, this, [this](double value) { form_.setX1(value); });
    for (int formula : {report::FormulaTable, report::FormulaLinear, report::FormulaInverse}) {
        connect(formulaButton(formula), &QRadioButton::clicked, this, [this, formula] {
            form_.setFormula(formula);
            render();
        });
    }
    connect(asgCalc_, &QTableWidget::cellChanged, this, &KtprDialog::cellEdited);
    connect(asgCalc_, &QWidget::customContextMenuRequested, this, &KtprDialog::showCalcMenu);
    connect(deleteAction, &QAction::triggered, this, [this] {
        form_.deleteRow(static_cast<std::size_t>(menuRow_));
        render();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        form_.addRow();
        render();
    });
    connect(btnCalc_, &QPushButton::clicked, this, [this] {
        form_.calculate();
        render();
    });
    connect(btnOk, &QPushButton::clicked, this, &KtprDialog::acceptProtocol);
    connect(btnClose, &QPushButton::clicked, this, &KtprDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { help_.showTopic(QStringLiteral("checkprotocolktpr")); });
}

std::optional<report::KtprHandOver> KtprDialog::run(const report::KtprPair& pair)
{
    result_.reset();
    form_.show(pair);
    render();
    exec();
    return result_;
}

void KtprDialog::render()
{
    rendering_ = true;
    const report::KtprPair& pair = form_.pair();
    const QString first = form_.firstHot() ? report::KtprForm::Hot : report::KtprForm::Cold;
    const QString second = form_.firstHot() ? report::KtprForm::Cold : report::KtprForm::Hot;
    const QStringList rows[2] = {{pair.designation1, pair.serial1, first}, {pair.designation2, pair.serial2, second}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            asgTerm_->setItem(r, c, centred(rows[r][c]));
        const bool hot = rows[r][2] == report::KtprForm::Hot;
        asgTerm_->item(r, 2)->setForeground(hot ? QColor(0x80, 0, 0) : QColor(0, 0, 0x80));
    }
    edR_->showValue(static_cast<double>(form_.r()));
    edX0_->showValue(static_cast<double>(form_.x0()));
    edX1_->showValue(static_cast<double>(form_.x1()));
    formulaButton(form_.formula())->setChecked(true);
    btnCalc_->setEnabled(form_.calculateEnabled());
    asgCalc_->setRowCount(static_cast<int>(form_.rows().size()));
    for (std::size_t r = 0; r < form_.rows().size(); ++r) {
        const report::KtprRow& row = form_.rows()[r];
        const int i = static_cast<int>(r);
        asgCalc_->setItem(i, 0, centred(row.tx, true));
        asgCalc_->setItem(i, 1, centred(row.dT, true));
        asgCalc_->setItem(i, 2, centred(row.deviation, form_.deviationEditable()));
    }
    rendering_ = false;
}

void KtprDialog::cellEdited(int row, int column)
{
    if (rendering_) return;
    form_.setCell(static_cast<std::size_t>(row), column, asgCalc_->item(row, column)->text());
    render();
}

void KtprDialog::showCalcMenu(const QPoint& position)
{
    const int row = asgCalc_->rowAt(position.y());
    const QString caption = row >= 0 ? form_.deleteCaption(static_cast<std::size_t>(row)) : QString();
    if (caption.isEmpty()) return;
    menuRow_ = row;
    calcMenu_->actions().front()->setText(caption);
    calcMenu_->popup(asgCalc_->viewport()->mapToGlobal(position));
}

void KtprDialog::acceptProtocol()
{
    result_ = form_.accept();
    QDialog::accept();
}

void KtprDialog::reject()
{
    form_.close();
    QDialog::reject();
}

}  // namespace workstation::ui
