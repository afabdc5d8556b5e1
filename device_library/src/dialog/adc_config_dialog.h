#pragma once
// The modal editor of one ADC configuration: one grid column per measuring step, one row per
// field, over a working copy (AdcConfigModel). Edits change only the copy; OK, "Очистить" and a
// save make it the configuration.
#include <QMessageBox>

#include <cstdint>

#include "adc/adc_config.h"
#include "dialog/adc_config_model.h"
#include "platform/widgets/dialog.h"

class QAction;
class QModelIndex;
class QTableView;
class QToolBar;
class QWidget;

namespace vesk::dialog {

class AdcConfigDialog final : public platform::widgets::Dialog {
    Q_OBJECT

public:
    enum Result : int32_t { Ok = 1, Cancel = 2 };

    explicit AdcConfigDialog(QWidget* parent = nullptr);

    // Runs the dialog modally on `cfg` (borrowed for the run). `changed` tells whether the
    // configuration's pack text differs at the end from the one at the start.
    int32_t execute(adc::TADCCfg& cfg, const QString& caption, int accessLevel, bool& changed);

    // The hint of a step cell while hints are on; empty otherwise and for other cells.
    QString cellHint(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // An action named for tests; a null command gives one that does nothing (the hidden help).
    QAction* addCommand(const char* name, const QString& text, void (AdcConfigDialog::*command)());
    void buildMenu();
    void buildToolBar();
    void buildGrid();
    QWidget* buildButtons();

    void applyAccessLevel(int level);
    // The working copy with what an editor still open holds becomes the configuration.
    void applyToConfig();
    void finishOpenEditor();
    void onCellClicked(const QModelIndex& index);
    void setHintsOn(bool on);

    void okCommand();
    void clearCommand();
    void saveCommand();
    void loadCommand();
    // A message box centred on this window; the button pressed.
    int showCentered(QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons);

    adc::TADCCfg* cfg_ = nullptr;
    AdcConfigModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* buttons_ = nullptr;
    QAction* hintToggle_ = nullptr;
    QAction* hintMenuItem_ = nullptr;
    QAction* fileCommands_[4] = {};
};

}  // namespace vesk::dialog
