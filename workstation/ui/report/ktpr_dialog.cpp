/*
 * Builds and runs the KTPR protocol dialog over a KtprForm. It has a read-only grid of the
 * thermometer pair, the cable resistance, a formula choice with its coefficients, and an editable
 * error table. Two item models over the form feed the grids. Edits and buttons call the form or
 * the error-table model, then refresh through showFields() or the models. run() loads a pair, fits
 * the dialog's width to it and shows it modally. Only acceptProtocol() sets the hand-over result,
 * and both ways of closing first take every open text and keep the dialog open if one is refused.
 */
#include "report/ktpr_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "commit_edits.h"
#include "platform/widgets/grid_view.h"
#include "report/ktpr_cell_delegate.h"
#include "report/ktpr_error_table_model.h"
#include "report/ktpr_pair_model.h"
#include "widgets/column_fitter.h"
#include "widgets/number_edit.h"

namespace workstation::ui {
namespace {

// The three formula ids, walked to connect each radio button and to set each button's focus
// policy.
constexpr int kFormulas[] = {report::FormulaTable, report::FormulaLinear, report::FormulaInverse};

// Only a grid whose cells the operator edits gets a cell editor.
QTableView* grid(const QString& name, QAbstractItemModel* model, CellDelegate* delegate = nullptr)
{
    // The delegate becomes the table's child, so it is deleted with the table; rows carry no
    // header.
    auto* table = new platform::widgets::GridView;
    table->setObjectName(name);
    table->setModel(model);
    if (delegate != nullptr) {
        delegate->setParent(table);
        table->setItemDelegate(delegate);
    }
    table->verticalHeader()->hide();
    return table;
}

// The coefficients and the cable resistance take any number, shown as the section stores it.
NumberEdit* numberEdit(const QString& name, Prompter& prompter)
{
    // Each edit shows its value through ktprNumberText.
    return new NumberEdit(name, {.format = [](double value) { return report::ktprNumberText(value); }}, prompter);
}

}  // namespace

KtprDialog::KtprDialog(const ProgramIni& ini, Prompter& prompter, HelpViewer& help, QWidget* parent)
    : ProgramDialog(parent),
      form_(ini, prompter),
      help_(help),
      pairModel_(new KtprPairModel(form_, this)),
      errorTableModel_(new KtprErrorTableModel(form_, this))
{
    setObjectName(QStringLiteral("frmKTPR"));
    setWindowTitle(QStringLiteral("Формирование протокола поверки КТПР"));
    setModal(true);
    buildLayout(prompter);
    showFields();
}

QRadioButton* KtprDialog::formulaButton(int formula) const
{
    // Any formula other than the linear or inverse one maps to the table button.
    if (formula == report::FormulaLinear) return linearFormulaButton_;
    if (formula == report::FormulaInverse) return inverseFormulaButton_;
    return tableFormulaButton_;
}

void KtprDialog::buildLayout(Prompter& prompter)
{
    thermometerGrid_ = grid(QStringLiteral("asgTerm"), pairModel_);
    // The pair grid is display only; its fitter supplies the width that showPair() needs.
    thermometerGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    thermometerColumns_ = new ColumnFitter(thermometerGrid_);
    // A designation wider than the screen scrolls into sight to its end, not a column at a time.
    thermometerGrid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* changeButton = new QPushButton(QStringLiteral("Изменить"));
    changeButton->setObjectName(QStringLiteral("btnChange"));

    cableEdit_ = numberEdit(QStringLiteral("edR"), prompter);
    auto* cable = new QHBoxLayout;
    cable->addWidget(new QLabel(QStringLiteral("Сопр. кабеля")));
    cable->addWidget(cableEdit_);
    cable->addWidget(new QLabel(QStringLiteral("Ом")));

    auto* formulaGroup = new QGroupBox(QStringLiteral(" Формула для расчета погрешности "));
    formulaGroup->setObjectName(QStringLiteral("gbFormula"));
    linearFormulaButton_ = new QRadioButton(QStringLiteral("x0 + x1*dT, °C"));
    inverseFormulaButton_ = new QRadioButton(QStringLiteral("x0/dT + x1, %"));
    tableFormulaButton_ = new QRadioButton(QStringLiteral("Таблица, %"));
    linearFormulaButton_->setObjectName(QStringLiteral("rb01"));
    inverseFormulaButton_->setObjectName(QStringLiteral("rb02"));
    tableFormulaButton_->setObjectName(QStringLiteral("rb03"));
    x0Edit_ = numberEdit(QStringLiteral("edX0"), prompter);
    x1Edit_ = numberEdit(QStringLiteral("edX1"), prompter);
    // Laid out row by row, the order Tab takes.
    auto* formulaLayout = new QGridLayout(formulaGroup);
    formulaLayout->addWidget(linearFormulaButton_, 0, 0);
    formulaLayout->addWidget(new QLabel(QStringLiteral("x0 = ")), 0, 1);
    formulaLayout->addWidget(x0Edit_, 0, 2);
    formulaLayout->addWidget(inverseFormulaButton_, 1, 0);
    formulaLayout->addWidget(new QLabel(QStringLiteral("x1 = ")), 1, 1);
    formulaLayout->addWidget(x1Edit_, 1, 2);
    formulaLayout->addWidget(tableFormulaButton_, 2, 0);

    // Only the error table gets the KTPR delegate. Its columns stretch to share the dialog's
    // width, and its context menu opens through showCalcMenu().
    calculationGrid_ = grid(QStringLiteral("asgCalc"), errorTableModel_, new KtprCellDelegate);
    calculationGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calculationGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    calcMenu_ = new QMenu(this);
    // The delete action's text is set for each row in showCalcMenu().
    deleteAction_ = calcMenu_->addAction(QString());
    auto* addButton = new QPushButton(QStringLiteral("Новая точка"));
    calculateButton_ = new QPushButton(QStringLiteral("Вычислить"));
    auto* protocolButton = new QPushButton(QStringLiteral("Протокол"));
    auto* cancelButton = new QPushButton(QStringLiteral("Отмена"));
    auto* helpButton = new QPushButton(QStringLiteral("Помощь"));
    addButton->setObjectName(QStringLiteral("btnAdd"));
    calculateButton_->setObjectName(QStringLiteral("btnCalc"));
    protocolButton->setObjectName(QStringLiteral("btnOk"));
    cancelButton->setObjectName(QStringLiteral("btnClose"));
    helpButton->setObjectName(QStringLiteral("btnHelp"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addButton, calculateButton_, protocolButton, cancelButton, helpButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(thermometerGrid_);
    layout->addWidget(changeButton);
    layout->addLayout(cable);
    layout->addWidget(formulaGroup);
    layout->addWidget(calculationGrid_);
    layout->addLayout(buttons);

    connect(changeButton, &QPushButton::clicked, this, [this] {
        // Swapping the hot and cold thermometers changes every cell of the pair grid, so the whole
        // model is announced as changed.
        form_.swapHotCold();
        pairModel_->allChanged();
    });
    connect(cableEdit_, &NumberEdit::valueTaken, this, [this](double value) { form_.setR(value); });
    connect(x0Edit_, &NumberEdit::valueTaken, this, [this](double value) { form_.setX0(value); });
    connect(x1Edit_, &NumberEdit::valueTaken, this, [this](double value) { form_.setX1(value); });
    for (int formula : kFormulas) {
        connect(formulaButton(formula), &QRadioButton::clicked, this, [this, formula] {
            // A formula change refreshes the fields, which moves the check and the Tab focus and
            // enables or disables "Вычислить" as the form allows.
            form_.setFormula(formula);
            showFields();
        });
    }
    connect(calculationGrid_, &QWidget::customContextMenuRequested, this, &KtprDialog::showCalcMenu);
    // menuRow_ holds the row the menu opened on; showCalcMenu() sets it before the popup.
    connect(deleteAction_, &QAction::triggered, this, [this] { errorTableModel_->deleteRow(menuRow_); });
    connect(addButton, &QPushButton::clicked, this, [this] { errorTableModel_->addRow(); });
    connect(calculateButton_, &QPushButton::clicked, this, [this] { errorTableModel_->calculate(); });
    connect(protocolButton, &QPushButton::clicked, this, &KtprDialog::acceptProtocol);
    connect(cancelButton, &QPushButton::clicked, this, &KtprDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showTopic(QStringLiteral("checkprotocolktpr")); });
}

std::optional<report::KtprHandOver> KtprDialog::run(const report::KtprPair& pair)
{
    // Clearing first keeps the previous run's hand-over from coming back after a cancel.
    result_.reset();
    errorTableModel_->show(pair);
    pairModel_->allChanged();
    showPair();
    showFields();
    // exec() blocks until acceptProtocol() or reject() closes the dialog.
    exec();
    return result_;
}

// The dialog widens for a long designation rather than cut it, as far as the screen allows; the
// grid scrolls beyond that. A shorter pair narrows it again.
void KtprDialog::showPair()
{
    // Example: a fitted width of 900 with a frame of 1 needs 902. If the widest grid is 1200, the
    // grid gets 902; with 1500 needed, it is held at 1200 and scrolls. adjustSize() then resizes
    // the dialog to its layout's hint.
    thermometerColumns_->fit();
    const int needed = thermometerColumns_->neededWidth() + 2 * thermometerGrid_->frameWidth();
    thermometerGrid_->setMinimumWidth(std::min(needed, widestGrid()));
    adjustSize();
}

// The screen's width less the window's frame, as the main window has it, and the dialog's margins.
int KtprDialog::widestGrid() const
{
    const QWidget* framed = parentWidget() != nullptr ? parentWidget()->window() : this;
    // Example: with 1920 available, a frame of 16 and margins of 11 on each side, the grid may be
    // 1882 wide.
    const int frame = framed->frameGeometry().width() - framed->width();
    const QMargins margins = layout()->contentsMargins();
    return screen()->availableGeometry().width() - frame - margins.left() - margins.right();
}

void KtprDialog::showFields()
{
    cableEdit_->showValue(static_cast<double>(form_.r()));
    x0Edit_->showValue(static_cast<double>(form_.x0()));
    x1Edit_->showValue(static_cast<double>(form_.x1()));
    // A formula outside the three ids checks the table button, as formulaButton() maps it.
    formulaButton(form_.formula())->setChecked(true);
    // Tab enters the choice at the chosen formula, as Qt leaves it once a formula had the focus.
    for (int formula : kFormulas) {
        QRadioButton* button = formulaButton(formula);
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    calculateButton_->setEnabled(form_.calculateEnabled());
}

void KtprDialog::showCalcMenu(const QPoint& position)
{
    // rowAt gives -1 below the last row. That, or a row the form gives no delete caption for,
    // shows no menu.
    const int row = calculationGrid_->rowAt(position.y());
    const QString caption = row >= 0 ? form_.deleteCaption(static_cast<std::size_t>(row)) : QString();
    if (caption.isEmpty()) return;
    menuRow_ = row;
    deleteAction_->setText(caption);
    calcMenu_->popup(calculationGrid_->viewport()->mapToGlobal(position));
}

void KtprDialog::acceptProtocol()
{
    // If an edit's text cannot be taken, the dialog stays open and result_ stays empty.
    if (!takeOpenTexts()) return;
    result_ = errorTableModel_->accept();
    QDialog::accept();
}

void KtprDialog::reject()
{
    // Cancel and Escape both come through here, so a refused text keeps the dialog open. Otherwise
    // the form is closed before the dialog.
    if (!takeOpenTexts()) return;
    form_.close();
    QDialog::reject();
}

bool KtprDialog::takeOpenTexts()
{
    // Commits any open grid cell editor first, then takes the three edits in order. && stops at
    // the first one refused, leaving the later ones untaken.
    commitOpenEdits(this);
    return cableEdit_->takeText() && x0Edit_->takeText() && x1Edit_->takeText();
}

}  // namespace workstation::ui
