#pragma once
// "Формирование протокола поверки КТПР": a view over the KTPR form of core. It is created once
// and shown by the protocol command whenever a KTPR protocol is asked for.
#include <QDialog>

#include <optional>

#include "core/report/ktpr_form.h"
#include "core/report/protocol_command.h"
#include "core/services/help_viewer.h"

class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace workstation::ui {

class NumberEdit;

class KtprDialog : public QDialog, public report::KtprDialogRunner {
    Q_OBJECT
public:
    KtprDialog(const ProgramIni& ini, Prompter& prompter, HelpViewer& help, QWidget* parent = nullptr);

    // Shows the dialog modally; the hand-over values after "Протокол", nothing otherwise.
    std::optional<report::KtprHandOver> run(const report::KtprPair& pair) override;

    QTableWidget* termGrid() const { return thermometerGrid_; }
    QTableWidget* calcGrid() const { return calculationGrid_; }
    NumberEdit* x0Edit() const { return x0Edit_; }
    NumberEdit* x1Edit() const { return x1Edit_; }
    NumberEdit* cableEdit() const { return cableEdit_; }
    QRadioButton* formulaButton(int formula) const;

public slots:
    void reject() override;

private:
    void buildLayout(Prompter& prompter);
    void render();
    void acceptProtocol();
    void cellEdited(int row, int column);
    void showCalcMenu(const QPoint& position);

    report::KtprForm form_;
    HelpViewer& help_;
    std::optional<report::KtprHandOver> result_;
    bool rendering_ = false;
    QTableWidget* thermometerGrid_;
    QTableWidget* calculationGrid_;
    NumberEdit* cableEdit_;
    NumberEdit* x0Edit_;
    NumberEdit* x1Edit_;
    QRadioButton* linearFormulaButton_;
    QRadioButton* inverseFormulaButton_;
    QRadioButton* tableFormulaButton_;
    QPushButton* calculateButton_;
    QMenu* calcMenu_;
    int menuRow_ = -1;
};

}  // namespace workstation::ui
