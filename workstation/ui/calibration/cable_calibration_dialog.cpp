/*
 * Specialises the shared calibration dialog for current cables: it supplies the texts, adds the
 * reference-resistor and current fields and a new-cable button, and maps the grid rows and cb1
 * onto the program's CableList. Each showing adopts the short list from the settings lists and
 * rebuilds the rows. The read and write thread bodies hop to the GUI thread through GuiInvoker, so
 * vesk.ini is only touched there. Adding goes through the CableAddDialog and deleting through the
 * grid's context menu, and both are refused while a thread runs.
 */
#include "calibration/cable_calibration_dialog.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <limits>

#include "calibration/calibration_grid_model.h"
#include "core/runtime/gui_invoker.h"
#include "core/vocabulary/cable_entry.h"
#include "widgets/number_edit.h"

namespace workstation::ui {

namespace {

// Grid rows are this prefix followed by the number; prepareMenu cuts the prefix off again to
// recover the number, so the two must stay in step.
const QString kRowPrefix = QStringLiteral("№ ");
// Combo items carry the longer prefix; the item's index, not its text, is what maps back to the
// number.
const QString kItemPrefix = QStringLiteral("Токовый кабель № ");
const QString kDeleteVerb = QStringLiteral("Удалить ");

CalibrationDialogTexts cableTexts()
{
    return {
        .objectName = QStringLiteral("frmCalibK"),
        .title = QStringLiteral("Калибровка токовых кабелей"),
        .itemCaption = QStringLiteral("Токовый кабель"),
        .channelCaption = QStringLiteral("Канал подключения токового кабеля"),
        .resultCaption = QStringLiteral("Результат, Ом"),
        .closeCaption = QStringLiteral("Закрыть"),
        .adcCaption = QStringLiteral("Настройка АЦП термопреобразователя сопротивления"),
        .helpTopic = QStringLiteral("currentcalibration"),
        .gridTitles = {QStringLiteral("Токовый кабель"), QStringLiteral("Значение")},
        .runThread = QStringLiteral("ThreadCalibK"),
        .readThread = QStringLiteral("ThreadReadParamK"),
        .writeThread = QStringLiteral("ThreadWriteParamK"),
    };
}

}  // namespace

CableCalibrationDialog::CableCalibrationDialog(const CalibrationSetup& setup, QWidget* parent)
    : CalibrationDialog(CalibrationKind::Cable, setup, cableTexts(), parent), cables_(setup.cables)
{
    // The list is filled at each showing, after the first layout sized the field: room for any
    // cable's number from the start.
    itemChoice_->setMinimumContentsLength(static_cast<int>((kItemPrefix + QStringLiteral("99")).size()));
    resistorChoice_ = new QComboBox;
    resistorChoice_->setObjectName(QStringLiteral("cb3"));
    const QStringList& resistors = setup.lists.RefResistorList;
    for (int i = 0; i < resistors.size(); ++i)
        resistorChoice_->addItem(QStringLiteral("№ %1 (%2)").arg(i + 1).arg(resistors[i]));
    // As an Adc field, a choice here marks the ADC settings for saving at close.
    addField(QStringLiteral("Опорное сопротивление"), resistorChoice_, FieldRole::Adc);
    addCurrentField();
    newCableButton_ = new QPushButton(QStringLiteral("Новый токовый кабель"));
    newCableButton_->setObjectName(QStringLiteral("btnNew"));
    // A locked button is disabled together with the inputs while a thread runs.
    addLockedButton(newCableButton_);
    connect(newCableButton_, &QPushButton::clicked, this, &CableCalibrationDialog::addCable);

    menu_ = new QMenu(this);
    deleteAction_ = menu_->addAction(QString());
    deleteAction_->setObjectName(QStringLiteral("N1"));
    connect(deleteAction_, &QAction::triggered, this, &CableCalibrationDialog::deleteCable);
    // The menu request carries a position in viewport coordinates, which prepareMenu uses both to
    // find the row and to place the popup.
    calibrationGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(calibrationGrid_, &QWidget::customContextMenuRequested, this, &CableCalibrationDialog::prepareMenu);

    // The rows exist before finishCreation, which zeroes each row's value and selects the first
    // item.
    showCables({});
    finishCreation();
}

CableCalibrationDialog::~CableCalibrationDialog()
{
    // Waits in the derived destructor, while this class's overrides and members are still in place
    // for a running body; the base destructor then waits on the same worker.
    setup_.workers.waitFor(worker());
}

CableAddDialog& CableCalibrationDialog::addDialog()
{
    // Parented to this dialog, so Qt deletes it along with the dialog.
    if (addDialog_ == nullptr) addDialog_ = new CableAddDialog(setup_.prompter, this);
    return *addDialog_;
}

CalibrationAdcFields CableCalibrationDialog::adcFields() const
{
    CalibrationAdcFields fields;
    fields.channel = static_cast<int>(channelSpin_->value());
    fields.resistor = resistorChoice_->currentIndex();
    fields.current = currentChoice_->currentIndex();
    return fields;
}

void CableCalibrationDialog::showAdcFields(const CalibrationAdcFields& fields)
{
    channelSpin_->setValue(fields.channel);
    resistorChoice_->setCurrentIndex(fields.resistor);
    currentChoice_->setCurrentIndex(fields.current);
}

void CableCalibrationDialog::prepareShow()
{
    // The short list is adopted at each showing, so cables changed elsewhere appear at the next
    // opening.
    cables_.adopt(setup_.lists.CableShortList);
    showCables({});
}

int CableCalibrationDialog::cableCount() const
{
    return static_cast<int>(cables_.numbers().size());
}

QString CableCalibrationDialog::chosenNumber() const
{
    // QStringList::value gives an empty string for -1 or an index past the end, so having no cable
    // chosen yields an empty number.
    return cables_.numbers().value(itemChoice_->currentIndex());
}

void CableCalibrationDialog::showCables(const QString& chosen)
{
    const QStringList& numbers = cables_.numbers();
    QStringList names;
    itemChoice_->clear();
    for (const QString& number : numbers) {
        names << kRowPrefix + number;
        itemChoice_->addItem(kItemPrefix + number);
    }
    // Without a cable the grid keeps one empty row.
    setGridRows(names.isEmpty() ? QStringList{QString()} : names);
    // An absent or empty `chosen` falls back to the first cable, or to no choice (-1) when the
    // list is empty; for example, passing a deleted number selects index 0.
    const int index = static_cast<int>(numbers.indexOf(chosen));
    itemChoice_->setCurrentIndex(index >= 0 ? index : (numbers.isEmpty() ? -1 : 0));
}

std::function<void(Worker&)> CableCalibrationDialog::readBody()
{
    // vesk.ini is read and written on the GUI thread only.
    return [this](Worker&) { GuiInvoker::call([this] { loadCableValues(); }); };
}

std::function<void(Worker&)> CableCalibrationDialog::writeBody()
{
    // The number and the value are captured now, on the GUI thread, so a later change of cb1 or of
    // the edit does not change what gets written.
    const QString number = chosenNumber();
    // An empty result edit passes NaN on to saveValue.
    const double value = resultEdit_->value().value_or(std::numeric_limits<double>::quiet_NaN());
    return
        [this, number, value](Worker&) { GuiInvoker::call([this, number, value] { saveCableValue(number, value); }); };
}

void CableCalibrationDialog::loadCableValues()
{
    showStatus(cable_texts::kLoading);
    // Without values the list could not be read, and the rows keep the empty state the showing
    // left them in.
    const std::optional<QList<double>> values = cables_.values();
    if (!values) {
        showStatus(cable_texts::kLoadFailed);
        return;
    }
    // Row i gets the i-th value, so values follow the list's order of numbers.
    for (int row = 0; row < values->size(); ++row)
        showRowValue(row, values->at(row));
    showStatus(cable_texts::kLoaded);
}

void CableCalibrationDialog::saveCableValue(const QString& number, double value)
{
    if (!cables_.saveValue(number, value)) {
        showStatus(cable_texts::kSaveFailed);
        return;
    }
    // The row is found by number, since a number's position in the list is its row.
    showRowValue(static_cast<int>(cables_.numbers().indexOf(number)), value);
    showStatus(cable_texts::kSaved);
}

void CableCalibrationDialog::addCable()
{
    // No adding while a thread runs, because an add would move the rows under it.
    if (busy()) return;
    const std::optional<CableAdded> added = addDialog().run(cables_);
    if (!added) return;
    // A failed write shows its reason, and the rows are not rebuilt.
    if (!added->written) {
        showStatus(added->written.error);
        return;
    }
    // Rebuilding with the new number selects it, and its row starts at zero until it is
    // calibrated.
    showCables(added->number);
    showRowValue(itemChoice_->currentIndex(), 0.0);
    // itemChanged moves the grid mark and flags the form settings, so the active cable is saved at
    // close.
    itemChanged();
    showStatus(cable_texts::kAdded);
}

void CableCalibrationDialog::prepareMenu(const QPoint& position)
{
    const int row = calibrationGrid_->rowAt(position.y());
    menuNumber_ = gridModel_->name(row).mid(kRowPrefix.size());
    // The empty row that an empty list keeps gives an empty number, and then no menu opens.
    if (menuNumber_.isEmpty()) return;
    deleteAction_->setText(kDeleteVerb + cable_entry::longText(menuNumber_));
    // A delete would move the rows under a running thread.
    deleteAction_->setEnabled(!busy());
    // The viewport maps the position from its own coordinates to the screen.
    menu_->popup(calibrationGrid_->viewport()->mapToGlobal(position));
}

void CableCalibrationDialog::deleteCable()
{
    // Checked again because the action can fire after a thread has started or with no row
    // prepared.
    if (busy() || menuNumber_.isEmpty()) return;
    if (!cables_.remove(menuNumber_)) {
        showStatus(cable_texts::kDeleteFailed);
        return;
    }
    // Cleared so that a second trigger has nothing to delete.
    menuNumber_.clear();
    // Selects the first remaining cable, or nothing when the list is now empty.
    showCables(cables_.numbers().value(0));
    itemChanged();
    showStatus(cable_texts::kDeleted);
}

}  // namespace workstation::ui
