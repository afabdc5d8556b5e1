/*
 * Builds the reference-resistor calibration dialog on the shared calibration frame: four resistor
 * items, the exemplary-value and measuring-current fields, and one grid row per resistor. The
 * channel, the chosen item and the chosen current map straight onto the ADC fields, in both
 * directions. The result can be typed only for the external resistor.
 */
#include "calibration/resistor_calibration_dialog.h"

#include <QComboBox>

namespace workstation::ui {

namespace {

// This is the index of the fourth item, "сопротивление №4 (внешнее)", in the list added to
// itemChoice_, so that item must stay in fourth place.
constexpr int kExternalResistor = 3;

CalibrationDialogTexts resistorTexts()
{
    return {
        .objectName = QStringLiteral("frmCalibR"),
        .title = QStringLiteral("Калибровка опорных сопротивлений"),
        .itemCaption = QStringLiteral("Оп. сопротивление"),
        .channelCaption = QStringLiteral("Канал подключения образц. сопротивления"),
        .resultCaption = QStringLiteral("Результат, Ом"),
        .closeCaption = QStringLiteral("Ok"),
        .adcCaption = QStringLiteral("Настройка АЦП термопреобразователя сопротивления"),
        .helpTopic = QStringLiteral("resistancecalibration"),
        .gridTitles = {QStringLiteral("Опорное сопротивление"), QStringLiteral("Значение")},
        .runThread = QStringLiteral("ThreadCalibR"),
        .readThread = QStringLiteral("ThreadReadParamR"),
        .writeThread = QStringLiteral("ThreadWriteParamR"),
    };
}

}  // namespace

ResistorCalibrationDialog::ResistorCalibrationDialog(const CalibrationSetup& setup, QWidget* parent)
    : CalibrationDialog(CalibrationKind::Resistor, setup, resistorTexts(), parent)
{
    // The items go in before finishCreation, which chooses the first item. The grid rows below
    // follow the same order, one per item.
    itemChoice_->addItems({QStringLiteral("сопротивление №1 (15 Ом)"), QStringLiteral("сопротивление №2 (150 Ом)"),
                           QStringLiteral("сопротивление №3 (1000 Ом)"), QStringLiteral("сопротивление №4 (внешнее)")});
    addExemplaryField(QStringLiteral("Значение образцового сопротивления, Ом"));
    addCurrentField();
    // The fourteen spaces shift each name to the right inside the grid's name column.
    const QString indent(14, QLatin1Char(' '));
    setGridRows({indent + QStringLiteral("№1 (15 Ом)"), indent + QStringLiteral("№2 (150 Ом)"),
                 indent + QStringLiteral("№3 (1000 Ом)"), indent + QStringLiteral("№4 (внешнее)")});
    finishCreation();
}

CalibrationAdcFields ResistorCalibrationDialog::adcFields() const
{
    CalibrationAdcFields fields;
    fields.channel = static_cast<int>(channelSpin_->value());
    // The item index doubles as the resistor number: 0 for №1 (15 Ом) through 3 for the external
    // resistor.
    fields.resistor = itemChoice_->currentIndex();
    fields.current = currentChoice_->currentIndex();
    return fields;
}

void ResistorCalibrationDialog::showAdcFields(const CalibrationAdcFields& fields)
{
    // This is the reverse of adcFields, and each stored index goes straight back into its control.
    // For example, a stored resistor of 3 selects the external resistor.
    channelSpin_->setValue(fields.channel);
    itemChoice_->setCurrentIndex(fields.resistor);
    currentChoice_->setCurrentIndex(fields.current);
}

bool ResistorCalibrationDialog::resultEditable() const
{
    // The operator types the result only for the external resistor. For the three built-in
    // resistors (indices 0 to 2) the result cannot be edited.
    return itemChoice_->currentIndex() == kExternalResistor;
}

}  // namespace workstation::ui
