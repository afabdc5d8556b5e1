/*
 * Builds the reference-voltage calibration dialog on the shared CalibrationDialog base. It hands
 * the base its captions, help topic and thread names, and fills the item choice with the two
 * voltage ranges. It then adds the exemplary-value field and the grid rows before calling
 * finishCreation. adcFields and showAdcFields carry the channel and the chosen voltage between the
 * dialog's widgets and CalibrationAdcFields in both directions.
 */
#include "calibration/voltage_calibration_dialog.h"

#include <QComboBox>

namespace workstation::ui {

namespace {

// The base constructor receives these texts, so this runs before the dialog exists and can use no
// member.
CalibrationDialogTexts voltageTexts()
{
    return {
        .objectName = QStringLiteral("frmCalibU"),
        .title = QStringLiteral("Калибровка опорных напряжений"),
        .itemCaption = QStringLiteral("Оп. напряжение"),
        .channelCaption = QStringLiteral("Канал подключения образц. напряжения"),
        .resultCaption = QStringLiteral("Результат, мВ"),
        .closeCaption = QStringLiteral("Закрыть"),
        .adcCaption = QStringLiteral("Настройка АЦП измерения напряжения"),
        .helpTopic = QStringLiteral("voltagecalibration"),
        .gridTitles = {QStringLiteral("Опорное напряжение"), QStringLiteral("Значение")},
        .runThread = QStringLiteral("ThreadCalibU"),
        .readThread = QStringLiteral("ThreadReadParamU"),
        .writeThread = QStringLiteral("ThreadWriteParamU"),
    };
}

}  // namespace

VoltageCalibrationDialog::VoltageCalibrationDialog(const CalibrationSetup& setup, QWidget* parent)
    : CalibrationDialog(CalibrationKind::Voltage, setup, voltageTexts(), parent)
{
    // The combo index is the stored voltage, so this order fixes its meaning: 0 is voltage № 1 and
    // 1 is voltage № 2.
    itemChoice_->addItems({QStringLiteral("напряжение № 1 (0-30 мВ)"), QStringLiteral("напряжение № 2 (0-300 мВ)")});
    addExemplaryField(QStringLiteral("Значение образцового напряжения, мВ"));
    setGridRows({QStringLiteral("№ 1 (0-30 мВ)"), QStringLiteral("№ 2 (0-300 мВ)")});
    finishCreation();
}

CalibrationAdcFields VoltageCalibrationDialog::adcFields() const
{
    CalibrationAdcFields fields;
    fields.channel = static_cast<int>(channelSpin_->value());
    // Saved as the index, and showAdcFields selects it back by index, so it reads the same only
    // while the item order above is kept.
    fields.voltage = itemChoice_->currentIndex();
    return fields;
}

void VoltageCalibrationDialog::showAdcFields(const CalibrationAdcFields& fields)
{
    channelSpin_->setValue(fields.channel);
    itemChoice_->setCurrentIndex(fields.voltage);
}

}  // namespace workstation::ui
