#include "calibration/cable_calibration_dialog.h"

#include <QComboBox>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <limits>

#include "core/runtime/gui_invoker.h"
#include "widgets/number_edit.h"

namespace workstation::ui {

namespace {

const QString kRowPrefix = QStringLiteral("№ ");
const QString kItemPrefix = QStringLiteral("Токовый кабель № ");
const QString kDeletePrefix = QStringLiteral("Удалить токовый кабель № ");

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
    : CalibrationDialog(CalibrationKind::Cable, setup, cableTexts(), parent), cables_(setup.state.cables)
{
    cb3_ = new QComboBox;
    cb3_->setObjectName(QStringLiteral("cb3"));
    const QStringList& resistors = setup.state.lists.RefResistorList;
    for (int i = 0; i < resistors.size(); ++i)
        cb3_->addItem(QStringLiteral("№ %1 (%2)").arg(i + 1).arg(resistors[i]));
    addField(QStringLiteral("Опорное сопротивление"), cb3_, FieldRole::Adc);
    addCurrentField();
    btnNew_ = new QPushButton(QStringLiteral("Новый токовый кабель"));
    btnNew_->setObjectName(QStringLiteral("btnNew"));
    addLockedButton(btnNew_);
    connect(btnNew_, &QPushButton::clicked, this, &CableCalibrationDialog::addCable);

    menu_ = new QMenu(this);
    n1_ = menu_->addAction(QString());
    n1_->setObjectName(QStringLiteral("N1"));
    connect(n1_, &QAction::triggered, this, &CableCalibrationDialog::deleteCable);
    asgCalib_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(asgCalib_, &QTableWidget::customContextMenuRequested, this, &CableCalibrationDialog::prepareMenu);

    showCables({});
    finishCreation();
}

CableCalibrationDialog::~CableCalibrationDialog()
{
    setup_.state.workers.waitFor(worker());
}

CableAddDialog& CableCalibrationDialog::addDialog()
{
    if (addDialog_ == nullptr) addDialog_ = new CableAddDialog(setup_.prompter, this);
    return *addDialog_;
}

CalibrationAdcFields CableCalibrationDialog::adcFields() const
{
    CalibrationAdcFields fields;
    fields.channel = spin1_->value();
    fields.resistor = cb3_->currentIndex();
    fields.current = cb2_->currentIndex();
    return fields;
}

void CableCalibrationDialog::showAdcFields(const CalibrationAdcFields& fields)
{
    spin1_->setValue(fields.channel);
    cb3_->setCurrentIndex(fields.resistor);
    cb2_->setCurrentIndex(fields.current);
}

void CableCalibrationDialog::prepareShow()
{
    cables_.adopt(setup_.state.lists.CableShortList);
    showCables({});
}

int CableCalibrationDialog::cableCount() const
{
    return static_cast<int>(cables_.numbers().size());
}

QString CableCalibrationDialog::chosenNumber() const
{
    return cables_.numbers().value(cb1_->currentIndex());
}

void CableCalibrationDialog::showCables(const QString& chosen)
{
    QMap<QString, QString> shown;
    for (int row = 0; row < asgCalib_->rowCount(); ++row) {
        const QTableWidgetItem* name = asgCalib_->item(row, 0);
        if (name != nullptr && !name->text().isEmpty()) shown.insert(name->text(), valueCell(row)->text());
    }
    const QStringList& numbers = cables_.numbers();
    QStringList names;
    cb1_->clear();
    for (const QString& number : numbers) {
        names << kRowPrefix + number;
        cb1_->addItem(kItemPrefix + number);
    }
    // Without a cable the grid keeps one empty row.
    setGridRows(names.isEmpty() ? QStringList{QString()} : names);
    for (int row = 0; row < names.size(); ++row)
        valueCell(row)->setText(shown.value(names[row]));
    const int index = static_cast<int>(numbers.indexOf(chosen));
    cb1_->setCurrentIndex(index >= 0 ? index : (numbers.isEmpty() ? -1 : 0));
}

std::function<void(Worker&)> CableCalibrationDialog::readBody()
{
    // vesk.ini is read and written on the GUI thread only.
    return [this](Worker&) { GuiInvoker::call([this] { loadCableValues(); }); };
}

std::function<void(Worker&)> CableCalibrationDialog::writeBody()
{
    const QString number = chosenNumber();
    const double value = edit2_->value().value_or(std::numeric_limits<double>::quiet_NaN());
    return
        [this, number, value](Worker&) { GuiInvoker::call([this, number, value] { saveCableValue(number, value); }); };
}

void CableCalibrationDialog::loadCableValues()
{
    showStatus(cable_texts::Loading);
    const std::optional<QList<double>> values = cables_.values();
    if (!values) {
        showStatus(cable_texts::LoadFailed);
        return;
    }
    for (int row = 0; row < values->size(); ++row)
        showRowValue(row, values->at(row));
    showStatus(cable_texts::Loaded);
}

void CableCalibrationDialog::saveCableValue(const QString& number, double value)
{
    if (!cables_.saveValue(number, value)) {
        showStatus(cable_texts::SaveFailed);
        return;
    }
    showRowValue(static_cast<int>(cables_.numbers().indexOf(number)), value);
    showStatus(cable_texts::Saved);
}

void CableCalibrationDialog::addCable()
{
    if (busy()) return;
    const std::optional<CableAdded> added = addDialog().run(cables_);
    if (!added) return;
    if (!added->written) {
        showStatus(added->written.error);
        return;
    }
    showCables(added->number);
    showRowValue(cb1_->currentIndex(), 0.0);
    itemChanged();
    showStatus(cable_texts::Added);
}

void CableCalibrationDialog::prepareMenu(const QPoint& position)
{
    const int row = asgCalib_->rowAt(position.y());
    const QTableWidgetItem* name = row >= 0 ? asgCalib_->item(row, 0) : nullptr;
    menuNumber_ = name != nullptr ? name->text().mid(kRowPrefix.size()) : QString();
    if (menuNumber_.isEmpty()) return;
    n1_->setText(kDeletePrefix + menuNumber_);
    // A delete would move the rows under a running thread.
    n1_->setEnabled(!busy());
    menu_->popup(asgCalib_->viewport()->mapToGlobal(position));
}

void CableCalibrationDialog::deleteCable()
{
    if (busy() || menuNumber_.isEmpty()) return;
    if (!cables_.remove(menuNumber_)) {
        showStatus(cable_texts::DeleteFailed);
        return;
    }
    menuNumber_.clear();
    showCables(cables_.numbers().value(0));
    itemChanged();
    showStatus(cable_texts::Deleted);
}

}  // namespace workstation::ui
