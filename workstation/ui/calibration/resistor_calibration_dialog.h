#pragma once
// "Калибровка опорных сопротивлений": the device's four reference resistors against an
// exemplary resistor on a channel, written as device parameters 0 to 3. The external resistor's
// value can also be typed in and written without a run.
#include "calibration/calibration_dialog.h"

namespace workstation::ui {

class ResistorCalibrationDialog final : public CalibrationDialog {
    Q_OBJECT
public:
    explicit ResistorCalibrationDialog(const CalibrationSetup& setup, QWidget* parent = nullptr);

protected:
    CalibrationAdcFields adcFields() const override;
    void showAdcFields(const CalibrationAdcFields& fields) override;
    bool resultEditable() const override;
};

}  // namespace workstation::ui
