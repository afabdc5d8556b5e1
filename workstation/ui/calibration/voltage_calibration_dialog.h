#pragma once
// "Калибровка опорных напряжений": the device's two reference voltages against an exemplary
// voltage on a channel, written as device parameters 4 and 5.
#include "calibration/calibration_dialog.h"

namespace workstation::ui {

class VoltageCalibrationDialog final : public CalibrationDialog {
    Q_OBJECT
public:
    explicit VoltageCalibrationDialog(const CalibrationSetup& setup, QWidget* parent = nullptr);

protected:
    CalibrationAdcFields adcFields() const override;
    void showAdcFields(const CalibrationAdcFields& fields) override;
};

}  // namespace workstation::ui
