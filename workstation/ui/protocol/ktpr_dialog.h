#pragma once
// "Формирование протокола поверки КТПР": a view over the KTPR form of core. It is created once
// and shown by the protocol command whenever a KTPR protocol is asked for.
#include <QDialog>

#include <optional>

#include "core/help_viewer.h"
#include "core/protocol/ktpr_form.h"
#include "core/protocol/protocol_command.h"

class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace workstation::ui {

class NumberEdit;

class KtprDialog : public QDialog, public protocol::KtprDialogRunner {
    Q_OBJECT
public:
    KtprDialog(const ProgramIni& ini, Prompter& prompter, HelpViewer& help, QWidget* parent = nullptr);

    // Shows the dialog modally; the hand-over values after "Протокол", nothing otherwise.
    std::optional<protocol::KtprHandOver> run(const protocol::KtprPair& pair) override;

    QTableWidget* termGrid() const { return asgTerm_; }
    QTableWidget* calcGrid() const { return asgCalc_; }
    NumberEdit* x0Edit() const { return edX0_; }
    NumberEdit* x1Edit() const { return edX1_; }
    NumberEdit* cableEdit() const { return edR_; }
    QRadioButton* formulaButton(int formula) const;

public slots:
    void reject() override;

private:
    void buildLayout(Prompter& prompter);
    void render();
    void acceptProtocol();
    void cellEdited(int row, int column);
    void showCalcMenu(const QPoint& position);

    protocol::KtprForm form_;
    HelpViewer& help_;
    std::optional<protocol::KtprHandOver> result_;
    bool rendering_ = false;
    QTableWidget* asgTerm_;
    QTableWidget* asgCalc_;
    NumberEdit* edR_;
    NumberEdit* edX0_;
    NumberEdit* edX1_;
    QRadioButton* rb01_;
    QRadioButton* rb02_;
    QRadioButton* rb03_;
    QPushButton* btnCalc_;
    QMenu* calcMenu_;
    int menuRow_ = -1;
};

}  // namespace workstation::ui
