/*
 * Builds the measurement page: a grid over the measurement table model, with reference, parameter
 * and points groups beside it and a go button that starts or stops a run. Control edits go
 * straight to the measuring model. The model's refresh handler calls showValues, which writes the
 * model's values back under signal blockers so they are not sent back as edits. runStarted,
 * selectRow, showRow and runStopped update the table during a run, and the page itself is handed
 * to the run's start. Row redraws are gathered into one range and flushed by a single-shot timer.
 * One large-value window per channel is made on first use.
 */
#include "measurement_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/channels/channel_number.h"
#include "core/measurement/reference_tracker.h"
#include "large_values_window.h"
#include "measurement_table_model.h"
#include "platform/widgets/grid_view.h"
#include "point_group.h"
#include "widgets/centred_cell_delegate.h"
#include "widgets/column_fitter.h"
#include "widgets/number_edit.h"
#include "widgets/number_spin_box.h"

namespace workstation::ui {

namespace {

// The go button's caption when no run is going; kStopCaption replaces it from showRunStarted until
// showRunStopped.
const QString kGoCaption = QStringLiteral("Вкл.");
const QString kStopCaption = QStringLiteral("Выкл.");
// Row changes that arrive before this many milliseconds have passed since the first one are drawn
// in the same redraw.
constexpr int kRowRefreshDelayMs = 20;
constexpr double kDriftStep = 0.01;
// Fixed height shared by the three parameter spin boxes.
constexpr int kParameterHeight = 22;

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

}  // namespace

// Widgets are created in the initialiser list and laid out in the body. The two whole-number
// parameters use Fraction::Dropped and reach the model cast to int.
MeasurementPage::MeasurementPage(const MeasurementPageSetup& setup, QWidget* parent)
    : QWidget(parent),
      setup_(setup),
      measuring_(setup.measuring),
      model_(new MeasurementTableModel(setup.table, this)),
      grid_(new platform::widgets::GridView(this)),
      referenceCombo_(new QComboBox(this)),
      measuredReference_(new QLineEdit(this)),
      fixedReference_(new NumberEdit(QStringLiteral("edIzm01_"),
                                     {MeasuringLimits::kMinFixedTemperature, MeasuringLimits::kMaxFixedTemperature,
                                      &MeasuringModel::fixedTemperatureText},
                                     setup.prompter, this)),
      driftLimit_(new NumberSpinBox(QStringLiteral("seIzm1"),
                                    {.min = MeasuringLimits::kMinDrift,
                                     .max = MeasuringLimits::kMaxDrift,
                                     .step = kDriftStep,
                                     .decimals = MeasuringLimits::kDriftDecimals},
                                    setup.prompter, this)),
      waitMinutes_(new NumberSpinBox(
          QStringLiteral("seIzm2"),
          {.min = MeasuringLimits::kMinWait, .max = MeasuringLimits::kMaxWait, .fraction = Fraction::Dropped},
          setup.prompter, this)),
      averaging_(new NumberSpinBox(
          QStringLiteral("seIzm3"),
          {.min = MeasuringLimits::kMinAveraging, .max = MeasuringLimits::kMaxAveraging, .fraction = Fraction::Dropped},
          setup.prompter, this)),
      averagingOn_(new QCheckBox(QStringLiteral("Программное усреднение"), this)),
      pointsGroup_(new QGroupBox(QStringLiteral(" Запись результатов измерения "), this)),
      writeToFile_(new QPushButton(QStringLiteral("Записать в файл"), this)),
      goButton_(new QPushButton(kGoCaption, this)),
      invert_(new QCheckBox(QStringLiteral("Инверт. ток/напряж."), this)),
      popup_(new QMenu(this)),
      rowRefresh_(new QTimer(this))
{
    setObjectName(QStringLiteral("measurementPage"));
    buildTable();
    pointsGroup_->setObjectName(QStringLiteral("gbIzmPoints"));
    writeToFile_->setObjectName(QStringLiteral("btnRezToFile"));
    goButton_->setObjectName(QStringLiteral("btnIzmGo"));
    invert_->setObjectName(QStringLiteral("chbxIzmInvert"));
    // Shown only while extended functions are on.
    invert_->setVisible(false);

    auto* side = new QVBoxLayout;
    side->addWidget(buildReferenceGroup());
    side->addWidget(buildParameterGroup());
    side->addWidget(pointsGroup_, 1);
    side->addWidget(writeToFile_);
    side->addWidget(goButton_);
    side->addWidget(invert_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(side);
    connectControls();
    // A run's rows are drawn a little later, while the run waits for the device, not between
    // its synchronised calls.
    rowRefresh_->setSingleShot(true);
    rowRefresh_->setInterval(kRowRefreshDelayMs);
    connect(rowRefresh_, &QTimer::timeout, this, &MeasurementPage::refreshDirtyRows);
    // The refresh handler captures this page, so the destructor sets both registrations back to
    // empty.
    measuring_.onMarkModified(setup_.markModified);
    measuring_.setRefreshHandler([this] { showValues(); });
    // Fills the rows and the reference items at start, without marking the project modified.
    rebuildRows();
}

MeasurementPage::~MeasurementPage()
{
    measuring_.onMarkModified({});
    measuring_.setRefreshHandler({});
}

void MeasurementPage::holdPoints(PointGroup* points)
{
    (new QVBoxLayout(pointsGroup_))->addWidget(points);
    // Tab moves from the points' clear button to the file button, then to the go button, then to
    // the invert box.
    setTabOrder(points->clearButton(), writeToFile_);
    setTabOrder(writeToFile_, goButton_);
    setTabOrder(goButton_, invert_);
}

QWidget* MeasurementPage::buildReferenceGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Образцовый термометр "), this);
    referenceCombo_->setObjectName(QStringLiteral("cbIzm1"));
    measuredReference_->setObjectName(QStringLiteral("edIzm01"));
    measuredReference_->setReadOnly(true);
    measuredReference_->setVisible(false);
    auto* layout = new QGridLayout(group);
    layout->addWidget(referenceCombo_, 0, 0, 1, 3);
    layout->addWidget(label(QStringLiteral("Температура"), group), 1, 0);
    layout->addWidget(measuredReference_, 1, 1);
    // Both reference fields share one cell; showReferenceSource keeps only one of them visible.
    layout->addWidget(fixedReference_, 1, 1);
    layout->addWidget(label(QStringLiteral("°C"), group), 1, 2);
    return group;
}

QWidget* MeasurementPage::buildParameterGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Параметры измерения "), this);
    averagingOn_->setObjectName(QStringLiteral("chbxIzm1"));
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{driftLimit_, waitMinutes_, averaging_})
        box->setFixedHeight(kParameterHeight);
    auto* layout = new QGridLayout(group);
    layout->addWidget(label(QStringLiteral("Допустимый дрейф"), group), 0, 0);
    layout->addWidget(driftLimit_, 0, 1);
    layout->addWidget(label(QStringLiteral("°C/мин"), group), 0, 2);
    layout->addWidget(label(QStringLiteral("Время ожидания"), group), 1, 0);
    layout->addWidget(waitMinutes_, 1, 1);
    layout->addWidget(label(QStringLiteral("мин"), group), 1, 2);
    layout->addWidget(label(QStringLiteral("Число усреднений"), group), 2, 0);
    layout->addWidget(averaging_, 2, 1);
    layout->addWidget(averagingOn_, 3, 0, 1, 3);
    return group;
}

void MeasurementPage::buildTable()
{
    grid_->setObjectName(QStringLiteral("asgIzm"));
    grid_->setModel(model_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setItemDelegate(new CentredCellDelegate(grid_));
    columns_ = new ColumnFitter(grid_);
    // Room is reserved for the tick and for the widest figure text, so the fit allows for figures
    // not yet shown.
    columns_->reserveCheckBox(MeasurementTable::ReadyColumn);
    for (int column : {MeasurementTable::ValueColumn, MeasurementTable::DeviationColumn, MeasurementTable::DriftColumn})
        columns_->reserveTexts(column, {MeasurementTableModel::widestFigureText()});
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The keyboard comes in at the first channel, not in the header's empty corner.
    grid_->selectionModel()->setCurrentIndex(model_->index(channelNo(0), MeasurementTable::MarkerColumn),
                                             QItemSelectionModel::NoUpdate);
    // The popup's actions read popupRow_ and popupColumn_, which openPopup sets before showing it.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    popup_->addAction(QStringLiteral("Копировать содержимое ячейки в буфер"), this, [this] {
        QGuiApplication::clipboard()->setText(model_->table().cellText(popupRow_, popupColumn_));
    });
    largeWindowSeparator_ = popup_->addSeparator();
    largeWindowAction_ =
        popup_->addAction(QStringLiteral("Вывести в отдельном окне"), this, &MeasurementPage::showLargeWindow);
}

void MeasurementPage::connectControls()
{
    // A click reaches clickCell with the grid's own row, row 0 being the table's header row.
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { clickCell(index.row(), index.column()); });
    connect(grid_, &QWidget::customContextMenuRequested, this, &MeasurementPage::openPopup);
    connect(referenceCombo_, &QComboBox::currentIndexChanged, this, &MeasurementPage::referenceChanged);
    connect(goButton_, &QPushButton::clicked, this, &MeasurementPage::toggleRun);
    connect(&setup_.run, &MeasurementController::runStarted, this, &MeasurementPage::showRunStarted);
    connect(&setup_.run, &MeasurementController::runStopped, this, &MeasurementPage::showRunStopped);
    connect(writeToFile_, &QPushButton::clicked, this, &MeasurementPage::writeToFileRequested);
    connect(fixedReference_, &NumberEdit::valueTaken, this,
            [this](double celsius) { measuring_.editFixedTemperature(celsius); });
    connect(driftLimit_, &NumberSpinBox::valueChanged, this,
            [this](double perMinute) { measuring_.editDriftLimit(perMinute); });
    // Whole-number parameters arrive as double and are cut to int.
    connect(waitMinutes_, &NumberSpinBox::valueChanged, this,
            [this](double minutes) { measuring_.editWaitMinutes(static_cast<int>(minutes)); });
    connect(averaging_, &NumberSpinBox::valueChanged, this,
            [this](double samples) { measuring_.editAveraging(static_cast<int>(samples)); });
    connect(averagingOn_, &QCheckBox::toggled, this, [this](bool on) { measuring_.editAveragingOn(on); });
}

void MeasurementPage::showValues()
{
    {
        // Blocked while the controls are refilled. Otherwise clearing the combo or setting a value
        // would send the model's own values back to it as edits, through referenceChanged and the
        // edit handlers.
        const QSignalBlocker quietCombo(referenceCombo_);
        const QSignalBlocker quietEdit(fixedReference_);
        const QSignalBlocker quietDrift(driftLimit_);
        const QSignalBlocker quietWait(waitMinutes_);
        const QSignalBlocker quietAveraging(averaging_);
        const QSignalBlocker quietBox(averagingOn_);
        referenceCombo_->clear();
        referenceCombo_->addItems(measuring_.referenceItems());
        referenceCombo_->setCurrentIndex(measuring_.referenceIndex());
        fixedReference_->showValue(measuring_.fixedTemperatureValue());
        const MeasurementParameters& parameters = measuring_.parameters();
        driftLimit_->setValue(static_cast<double>(parameters.driftLimit));
        waitMinutes_->setValue(parameters.waitMinutes);
        averaging_->setValue(parameters.averaging);
        averagingOn_->setChecked(parameters.averagingOn);
    }
    // Runs after the blockers end; it reads the model, not the controls.
    showReferenceSource();
}

void MeasurementPage::refreshChannels()
{
    rebuildRows();
    // Unlike rebuildRows, which construction also uses, this marks the project modified.
    setup_.markModified();
}

void MeasurementPage::rebuildRows()
{
    // Rebuilding the rows yields the reference items; these reach the model only after the grid
    // has been redrawn and re-spanned.
    const QStringList items = model_->table().refreshChannels(setup_.channelRows());
    model_->allChanged();
    showSpans();
    measuring_.setReferenceItems(items);
}

void MeasurementPage::showSpans()
{
    grid_->clearSpans();
    for (int row = 1; row <= kChannelCount; ++row) {
        // Grid rows serve directly as channel numbers here. A merged row joins SerialColumn
        // through NshColumn, both ends included.
        if (model_->table().row(row).merged)
            grid_->setSpan(row, MeasurementTable::SerialColumn, 1,
                           MeasurementTable::NshColumn - MeasurementTable::SerialColumn + 1);
    }
    columns_->fit();
}

void MeasurementPage::clearValues()
{
    model_->table().clearValues();
    model_->allChanged();
}

void MeasurementPage::prepareNewProject()
{
    measuring_.prepareNewProject();
}

void MeasurementPage::resetProject()
{
    // Unlike refreshChannels, this marks nothing modified.
    clearValues();
    rebuildRows();
}

void MeasurementPage::applyExchangeState(bool exchangeActive)
{
    // During a run the button is left alone: toggleRun disables it on a stop request, and
    // showRunStopped enables it again.
    if (!setup_.run.running()) goButton_->setEnabled(!exchangeActive);
}

void MeasurementPage::setExtendedFunctions(bool on)
{
    extendedFunctions_ = on;
    // The popup's large-window items follow this flag from its next opening.
    invert_->setVisible(on);
}

const MeasurementTable& MeasurementPage::table() const
{
    return model_->table();
}

QString MeasurementPage::fixedTemperatureText() const
{
    return measuring_.fixedTemperature();
}

QString MeasurementPage::measuredReferenceText() const
{
    return measuredReference_->text();
}

LargeValuesWindow* MeasurementPage::largeWindow(int channel) const
{
    // Null until the popup first opens a window for that channel; at throws for a channel out of
    // range.
    return largeWindows_.at(channelIndex(channel)).get();
}

void MeasurementPage::closeLargeWindows()
{
    for (const std::unique_ptr<LargeValuesWindow>& window : largeWindows_) {
        // close only hides the window; the window objects stay for reuse.
        if (window) window->close();
    }
}

void MeasurementPage::clickCell(int row, int column)
{
    // Only the tick column reacts; clicks elsewhere change nothing.
    if (column != MeasurementTable::TickColumn) return;
    MeasurementTable& table = model_->table();
    if (row == 0) {
        table.toggleHeader();
        // After the header's tick, the rows are rebuilt and every value is cleared.
        // refreshChannels already marks the project modified, and it is marked again below.
        refreshChannels();
        clearValues();
    } else if (table.toggleRow(row)) {
        model_->rowsChanged(row, row);
    } else {
        // A row the table would not toggle changes nothing, so the project is not marked modified.
        return;
    }
    setup_.markModified();
}

void MeasurementPage::openPopup(const QPoint& position)
{
    const QModelIndex index = grid_->indexAt(position);
    // Only cells the table says hold a figure get the popup; the cell is saved for the popup's
    // actions.
    if (!model_->table().holdsFigure(index.row(), index.column())) return;
    popupRow_ = index.row();
    popupColumn_ = index.column();
    largeWindowAction_->setVisible(extendedFunctions_);
    largeWindowSeparator_->setVisible(extendedFunctions_);
    popup_->popup(grid_->viewport()->mapToGlobal(position));
}

void MeasurementPage::showLargeWindow()
{
    std::unique_ptr<LargeValuesWindow>& window = largeWindows_.at(channelIndex(popupRow_));
    // One window per channel, made on first use and kept after it is closed.
    if (!window) window = std::make_unique<LargeValuesWindow>();
    // The kind is the column's offset from ValueColumn, so the figure columns must lie in
    // ValueKind's order; for example, DeviationColumn gives Deviation.
    const auto kind = static_cast<LargeValuesWindow::ValueKind>(popupColumn_ - MeasurementTable::ValueColumn);
    window->showFor(popupRow_, kind);
    window->setValueText(model_->table().cellText(popupRow_, popupColumn_));
}

void MeasurementPage::referenceChanged(int index)
{
    measuring_.chooseReference(index);
    showReferenceSource();
}

void MeasurementPage::showReferenceSource()
{
    const bool fixed = measuring_.fixedReferenceSelected();
    fixedReference_->setVisible(fixed);
    measuredReference_->setVisible(!fixed);
    // Emptied so no earlier measured reading shows until showRow writes the next one.
    if (!fixed) measuredReference_->clear();
    // The run controller is told of every change of reference source, whether a run is going or
    // not.
    setup_.run.referenceChanged();
}

void MeasurementPage::toggleRun()
{
    if (!setup_.run.running()) {
        setup_.run.start(*this);
        return;
    }
    // A stop is only requested here; the button stays disabled until showRunStopped enables it.
    goButton_->setEnabled(false);
    setup_.showMessage(run_texts::kFinishing);
    setup_.run.requestStop();
}

void MeasurementPage::showRunStarted()
{
    goButton_->setText(kStopCaption);
    // Channels cannot be cleared while a run lasts; showRunStopped allows it again.
    setup_.enableChannelClear(false);
    setup_.updateState();
}

void MeasurementPage::showRunStopped()
{
    goButton_->setText(kGoCaption);
    goButton_->setEnabled(true);
    setup_.enableChannelClear(true);
}

void MeasurementPage::runStarted()
{
    model_->table().clearMarkers();
    model_->allChanged();
}

void MeasurementPage::showStatus(const QString& text)
{
    setup_.showMessage(text);
}

void MeasurementPage::selectRow(int previous, int row)
{
    model_->table().selectRow(previous, row);
    // A previous row below 1 means no row was selected before, so only the new row is redrawn.
    if (previous >= 1) refreshRowsSoon(previous, previous);
    refreshRowsSoon(row, row);
}

void MeasurementPage::refreshRowsSoon(int first, int last)
{
    // The dirty range only widens until the timer flushes it; for example, rows 7 then 3 within
    // the delay give one rowsChanged(3, 7).
    dirtyFirst_ = std::min(dirtyFirst_, first);
    dirtyLast_ = std::max(dirtyLast_, last);
    // A running timer is not restarted, so steady updates still flush once per delay.
    if (!rowRefresh_->isActive()) rowRefresh_->start();
}

void MeasurementPage::refreshDirtyRows()
{
    if (dirtyFirst_ <= dirtyLast_) model_->rowsChanged(dirtyFirst_, dirtyLast_);
    // Reset to an empty range with first above last, so the next row sets both ends: row 5 gives
    // min(kChannelCount + 1, 5) = 5 and max(-1, 5) = 5.
    dirtyFirst_ = kChannelCount + 1;
    dirtyLast_ = -1;
}

void MeasurementPage::showRow(const RowDisplay& row)
{
    const MeasurementTable& table = model_->table();
    refreshRowsSoon(row.row, row.row);
    // An open large window shows this row's figure from the column ValueColumn plus its kind.
    if (LargeValuesWindow* window = largeWindow(row.row); window && window->shown())
        window->setValueText(
            table.cellText(row.row, MeasurementTable::ValueColumn + static_cast<int>(window->valueKind())));
    // Only the reference row fills the measured reference field.
    if (row.isReference) measuredReference_->setText(referenceNumberText(table.figures(row.row).temperature));
}

void MeasurementPage::runStopped()
{
    model_->table().clearMarkers();
    model_->allChanged();
}

}  // namespace workstation::ui
