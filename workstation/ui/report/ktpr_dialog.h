#pragma once
// "Формирование протокола поверки КТПР": a view over the KTPR form of core. It is created once
// and shown by the protocol command whenever a KTPR protocol is asked for.
#include <optional>

#include "core/report/ktpr_form.h"
#include "core/report/protocol_command.h"
#include "core/services/help_viewer.h"
#include "widgets/program_dialog.h"

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace workstation::ui {

class ColumnFitter;
class KtprErrorTableModel;
class KtprPairModel;
class NumberEdit;

class KtprDialog : public ProgramDialog, public report::KtprDialogRunner {
    Q_OBJECT
public:
    KtprDialog(const ProgramIni& ini, Prompter& prompter, HelpViewer& help, QWidget* parent = nullptr);

    // Shows the dialog modally; the hand-over values after "Протокол", nothing otherwise.
    std::optional<report::KtprHandOver> run(const report::KtprPair& pair) override;

    QTableView* termGrid() const { return thermometerGrid_; }
    QTableView* calcGrid() const { return calculationGrid_; }
    NumberEdit* x0Edit() const { return x0Edit_; }
    NumberEdit* x1Edit() const { return x1Edit_; }
    NumberEdit* cableEdit() const { return cableEdit_; }
    QRadioButton* formulaButton(int formula) const;

public slots:
    // Every way of closing but "Протокол": the escape key, the title bar, "Отмена".
    void reject() override;

private:
    void buildLayout(Prompter& prompter);
    // The thermometer grid's columns fitted to the pair shown.
    void showPair();
    int widestGrid() const;
    // The edits, the formula and "Вычислить" as the form holds them; the grids follow their models.
    void showFields();
    void acceptProtocol();
    // The typing still open, in a cell or a number edit, taken as a command takes it; false when
    // a number edit refused its text.
    bool takeOpenTexts();
    void showCalcMenu(const QPoint& position);

    report::KtprForm form_;
    HelpViewer& help_;
    std::optional<report::KtprHandOver> result_;
    KtprPairModel* pairModel_;
    KtprErrorTableModel* errorTableModel_;
    QTableView* thermometerGrid_;
    ColumnFitter* thermometerColumns_ = nullptr;
    QTableView* calculationGrid_;
    NumberEdit* cableEdit_;
    NumberEdit* x0Edit_;
    NumberEdit* x1Edit_;
    QRadioButton* linearFormulaButton_;
    QRadioButton* inverseFormulaButton_;
    QRadioButton* tableFormulaButton_;
    QPushButton* calculateButton_;
    QMenu* calcMenu_;
    QAction* deleteAction_;
    int menuRow_ = -1;
};

}  // namespace workstation::ui
