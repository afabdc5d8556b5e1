#pragma once
// "Калибровка токовых кабелей": the resistance of the numbered current cables against one of the
// device's reference resistors, kept in "Current Cable Values" of vesk.ini; the dialog also adds
// and deletes cables.
#include "calibration/cable_add_dialog.h"
#include "calibration/calibration_dialog.h"
#include "core/calibration/cable_list.h"

class QAction;
class QMenu;

namespace workstation::ui {

class CableCalibrationDialog final : public CalibrationDialog {
    Q_OBJECT
public:
    explicit CableCalibrationDialog(const CalibrationSetup& setup, QWidget* parent = nullptr);
    // Its threads use the cable list.
    ~CableCalibrationDialog() override;

    // "Номер токового кабеля", created on first use.
    CableAddDialog& addDialog();
    // The grid's popup and its item "Удалить токовый кабель" (N1).
    QMenu* cableMenu() const { return menu_; }
    QAction* deleteAction() const { return deleteAction_; }

protected:
    CalibrationAdcFields adcFields() const override;
    void showAdcFields(const CalibrationAdcFields& fields) override;
    void prepareShow() override;
    int cableCount() const override;
    std::function<void(Worker&)> readBody() override;
    std::function<void(Worker&)> writeBody() override;

private:
    QString chosenNumber() const;
    // cb1 and the grid rows from the cable list; values stay with their cable number.
    void showCables(const QString& chosen);
    void loadCableValues();
    void saveCableValue(const QString& number, double value);
    void addCable();
    void prepareMenu(const QPoint& position);
    void deleteCable();

    // The program's one list; the dialog adds and deletes its cables.
    CableList& cables_;
    QComboBox* resistorChoice_;
    QPushButton* newCableButton_;
    QMenu* menu_;
    QAction* deleteAction_;
    QString menuNumber_;
    CableAddDialog* addDialog_ = nullptr;
};

}  // namespace workstation::ui
