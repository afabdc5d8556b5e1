#pragma once
// The modal editor of one ADC configuration: one grid column per measuring step, one row per
// field. Edits change only the grid; OK, "Очистить" and a save apply it to the configuration.
#include <QDialog>
#include <QMessageBox>

#include <array>
#include <cstdint>
#include <string>

#include "adc/adc_config.h"

class QAction;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class QWidget;

namespace vesk::dialog {

class AdcConfigDialog final : public QDialog {
    Q_OBJECT

public:
    enum Result : int32_t { Ok = 1, Cancel = 2 };

    explicit AdcConfigDialog(QWidget* parent = nullptr);

    // Runs the dialog modally on `cfg` (borrowed for the run). `changed` tells whether the
    // configuration's pack text differs at the end from the one at the start.
    int32_t execute(adc::TADCCfg& cfg, const QString& caption, int accessLevel, bool& changed);

    void applyAccessLevel(int level);
    void configToGrid();
    void gridToConfig();
    void resetConfig();

    // The hint of a step cell while hints are on; empty otherwise and for other cells.
    QString cellHint(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An action named for tests; a null command gives one that does nothing (the hidden help).
    QAction* addCommand(const char* name, const QString& text, void (AdcConfigDialog::*command)());
    void buildMenu();
    void buildToolBar();
    void buildGrid();
    QWidget* buildButtons();

    void finishOpenEditor();
    QTableWidgetItem* cell(int row, int column) const;
    bool ticked(int row, int column) const;
    void setTicked(int row, int column, bool on);
    int number(int row, int column) const;
    bool editable(int row, int column) const;
    void refreshCells();
    void onCellClicked(int row, int column);
    void setHintsOn(bool on);

    void okCommand();
    void clearCommand();
    void saveCommand();
    void loadCommand();
    // A message box centred on this window; the button pressed.
    int showCentered(QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons);

    adc::TADCCfg* cfg_ = nullptr;
    int level_ = 0;
    std::array<uint8_t, adc::TADCCfg::StepCount> stepUsedMark_{};
    QTableWidget* grid_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* buttons_ = nullptr;
    QAction* hintToggle_ = nullptr;
    QAction* hintMenuItem_ = nullptr;
    QAction* fileCommands_[4] = {};
    bool hintsOn_ = false;
};

}  // namespace vesk::dialog
