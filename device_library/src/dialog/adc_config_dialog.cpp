#include "dialog/adc_config_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "adc/adc_config_file.h"
#include "dialog/adc_file_chooser.h"
#include "dialog/adc_grid_delegate.h"
#include "dialog/adc_grid_rows.h"

namespace vesk::dialog {
namespace {

using adc::StepField;
using adc::TADCCfg;

constexpr int kCaptionWidth = 163;
constexpr int kStepWidth = 80;
constexpr int kRowHeight = 22;
const QColor kUnusedColour(234, 234, 234);

const QString kResetQuestion = QStringLiteral("Сбросить текущую конфигурацию АЦП?");
const QString kHintCaption = QStringLiteral("Подсказки");

// Every field 0, all six steps used.
constexpr const char* kFullReset =
    "|1|1|1|1|1|1|6|6|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|6|0|";
// Keeps the step-used flags, on/off fields, channels, resistors, currents and voltage channels.
constexpr const char* kKeepingReset =
    "|255|255|255|255|255|255|6|6|255|0|255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|"
    "255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|255|255|"
    "255|255|0|0|0|6|0|";

struct RowField {
    int row;
    StepField field;
};
constexpr RowField kCheckFields[] = {{RowUnsetADC, StepField::UnsetADC},
                                     {RowAutoCalibration, StepField::AutoCalibrationADC},
                                     {RowUnsetFilter, StepField::UnsetFilter},
                                     {RowInputBuffer, StepField::InputBuffer},
                                     {RowStateCurrent, StepField::StateCurrent}};
constexpr RowField kListFields[] = {{RowVoltageChannel, StepField::VoltageChannel},
                                    {RowGain, StepField::GainFactor},
                                    {RowFilter, StepField::FilterFrequency},
                                    {RowResistor, StepField::SupportingResistor}};
constexpr RowField kCountFields[] = {{RowPause, StepField::PauseBeforeMeasure},
                                     {RowSkipped, StepField::AmountMeasurements},
                                     {RowAverage, StepField::AmountAverage}};

std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace

AdcConfigDialog::AdcConfigDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fADCCfgSet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    buildToolBar();
    buildGrid();
    layout->addWidget(toolBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(buildButtons());
    setHintsOn(false);
    applyAccessLevel(0);
}

QAction* AdcConfigDialog::addCommand(const char* name, const QString& text, void (AdcConfigDialog::*command)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(text);
    if (command != nullptr) connect(action, &QAction::triggered, this, command);
    return action;
}

void AdcConfigDialog::buildMenu()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("Файл"));
    fileCommands_[0] = addCommand("mi3", QStringLiteral("Сохранить в файл..."), &AdcConfigDialog::saveCommand);
    fileCommands_[1] = addCommand("mi4", QStringLiteral("Загрузить из файла..."), &AdcConfigDialog::loadCommand);
    file->addAction(fileCommands_[0]);
    file->addAction(fileCommands_[1]);
    file->addSeparator();
    file->addAction(addCommand("mi2", QStringLiteral("Очистить"), &AdcConfigDialog::clearCommand));
    file->addSeparator();
    QAction* exit = addCommand("mi5", QStringLiteral("Выход"), &AdcConfigDialog::reject);
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    file->addAction(exit);

    QMenu* help = menuBar->addMenu(QStringLiteral("Помощь"));
    hintMenuItem_ = new QAction(kHintCaption, this);
    hintMenuItem_->setObjectName(QStringLiteral("mi6"));
    hintMenuItem_->setCheckable(true);
    connect(hintMenuItem_, &QAction::triggered, this, [this](bool on) {
        hintToggle_->setChecked(on);
        setHintsOn(on);
    });
    help->addAction(hintMenuItem_);
    QAction* helpItem = addCommand("mi7", QStringLiteral("Помощь"), nullptr);
    helpItem->setShortcut(QKeySequence(Qt::Key_F10));
    helpItem->setVisible(false);
    help->addAction(helpItem);
    layout()->setMenuBar(menuBar);
}

void AdcConfigDialog::buildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };

    fileCommands_[2] =
        addCommand("btnSaveToFile", QStringLiteral("Сохранить в файл..."), &AdcConfigDialog::saveCommand);
    fileCommands_[2]->setIcon(icon(QStyle::SP_DialogSaveButton));
    fileCommands_[3] =
        addCommand("btnLoadFromFile", QStringLiteral("Загрузить из файла..."), &AdcConfigDialog::loadCommand);
    fileCommands_[3]->setIcon(icon(QStyle::SP_DialogOpenButton));
    toolBar_->addAction(fileCommands_[2]);
    toolBar_->addAction(fileCommands_[3]);
    toolBar_->addSeparator();

    hintToggle_ = new QAction(icon(QStyle::SP_MessageBoxQuestion), kHintCaption, this);
    hintToggle_->setObjectName(QStringLiteral("btnHint"));
    hintToggle_->setCheckable(true);
    connect(hintToggle_, &QAction::triggered, this, [this](bool on) {
        hintMenuItem_->setChecked(on);
        setHintsOn(on);
    });
    toolBar_->addAction(hintToggle_);

    QAction* clear = addCommand("btnClear", QStringLiteral("Очистить"), &AdcConfigDialog::clearCommand);
    clear->setIcon(icon(QStyle::SP_DialogResetButton));
    toolBar_->addAction(clear);
    QAction* help = addCommand("btnHelp", QStringLiteral("Помощь (F10)"), nullptr);
    help->setIcon(icon(QStyle::SP_DialogHelpButton));
    help->setVisible(false);
    toolBar_->addAction(help);
}

void AdcConfigDialog::buildGrid()
{
    grid_ = new QTableWidget(kGridRows, kGridColumns, this);
    grid_->setObjectName(QStringLiteral("SG"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setColumnWidth(0, kCaptionWidth);
    for (int c = 1; c < kGridColumns; ++c)
        grid_->setColumnWidth(c, kStepWidth);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setItemDelegate(new AdcGridDelegate(grid_));
    grid_->viewport()->installEventFilter(this);

    QFont bold = grid_->font();
    bold.setBold(true);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (r == 0 || c == 0 || r == RowUseStep) item->setFont(bold);
            if (r == 0 && c > 0) item->setText(QString::number(c));
            if (c == 0) item->setText(rowSpec(r).caption);
            if (r > 0 && c > 0 && rowSpec(r).kind == CellKind::Check) item->setData(Qt::CheckStateRole, Qt::Unchecked);
            grid_->setItem(r, c, item);
        }
    }
    connect(grid_, &QTableWidget::cellClicked, this, &AdcConfigDialog::onCellClicked);
}

QWidget* AdcConfigDialog::buildButtons()
{
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), buttons_);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), buttons_);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(ok, &QPushButton::clicked, this, &AdcConfigDialog::okCommand);
    connect(cancel, &QPushButton::clicked, this, &AdcConfigDialog::reject);
    return buttons_;
}

int32_t AdcConfigDialog::execute(TADCCfg& cfg, const QString& caption, int accessLevel, bool& changed)
{
    cfg_ = &cfg;
    const std::string snapshot = cfg.packText();
    setWindowTitle(caption);
    applyAccessLevel(accessLevel);
    const bool filesAllowed = effectiveAccessLevel(accessLevel) == 0;
    for (QAction* a : fileCommands_)
        a->setEnabled(filesAllowed);
    configToGrid();
    const int32_t result = exec() == QDialog::Accepted ? Ok : Cancel;
    changed = cfg.packText() != snapshot;
    cfg_ = nullptr;
    return result;
}

void AdcConfigDialog::applyAccessLevel(int level)
{
    level_ = effectiveAccessLevel(level);
    for (int r = 1; r < kGridRows; ++r)
        grid_->setRowHidden(r, !rowVisible(level_, r));
    refreshCells();
}

void AdcConfigDialog::configToGrid()
{
    for (int s = 0; s < TADCCfg::StepCount; ++s) {
        const int c = s + 1;
        const auto field = [&](StepField f) { return cfg_->field(s, f); };
        setTicked(RowUseStep, c, cfg_->stepUsed(s));
        stepUsedMark_[s] = cfg_->stepUsed(s) ? 1 : 0;
        for (const RowField& rf : kCheckFields)
            setTicked(rf.row, c, field(rf.field) != 0);
        for (const RowField& rf : kListFields)
            cell(rf.row, c)->setText(listText(rf.row, field(rf.field)));
        const uint8_t current = field(StepField::ValuePolarityCurrent);
        cell(RowCurrentValue, c)->setText(listText(RowCurrentValue, current & 7));
        cell(RowPolarity, c)->setText(listText(RowPolarity, current / 8));
        cell(RowMeasureChannel, c)->setText(QString::number(field(StepField::MeasureChannel) + 1));
        for (const RowField& rf : kCountFields)
            cell(rf.row, c)->setText(QString::number(field(rf.field)));
    }
    refreshCells();
}

void AdcConfigDialog::gridToConfig()
{
    finishOpenEditor();
    for (int s = 0; s < TADCCfg::StepCount; ++s) {
        const int c = s + 1;
        const auto store = [&](StepField f, int value) { cfg_->storeField(s, f, static_cast<uint8_t>(value & 0xFF)); };
        cfg_->storeUseMeasureStep(s, ticked(RowUseStep, c));
        for (const RowField& rf : kCheckFields)
            store(rf.field, ticked(rf.row, c) ? 1 : 0);
        for (const RowField& rf : kListFields)
            store(rf.field, listPosition(rf.row, cell(rf.row, c)->text()));
        store(StepField::ValuePolarityCurrent, listPosition(RowCurrentValue, cell(RowCurrentValue, c)->text()) +
                                                   8 * listPosition(RowPolarity, cell(RowPolarity, c)->text()));
        store(StepField::MeasureChannel, number(RowMeasureChannel, c) - 1);
        for (const RowField& rf : kCountFields)
            store(rf.field, number(rf.row, c));
    }
}

void AdcConfigDialog::resetConfig()
{
    const char* pack = level_ == 0 ? kFullReset : kKeepingReset;
    if (cfg_->setPackText(pack) == 0) configToGrid();
}

QString AdcConfigDialog::cellHint(int row, int column) const
{
    if (!hintsOn_ || row < 1 || row >= kGridRows || column < 1 || column >= kGridColumns) return QString();
    const RowSpec& spec = rowSpec(row);
    const QString text = cell(row, column)->text();
    switch (spec.kind) {
    case CellKind::Check: return spec.hints.value(ticked(row, column) ? 1 : 0);
    case CellKind::List: return spec.hints.value(listPosition(row, text));
    case CellKind::Number: return spec.hints.value(0) + text;
    default: return QString();
    }
}

void AdcConfigDialog::showEvent(QShowEvent* event)
{
    int visibleRows = 0;
    for (int r = 0; r < kGridRows; ++r)
        if (!grid_->isRowHidden(r)) ++visibleRows;
    const int menuHeight = layout()->menuBar()->sizeHint().height();
    resize(kCaptionWidth + (kGridColumns - 1) * kStepWidth + 12,
           kRowHeight * visibleRows + menuHeight + toolBar_->sizeHint().height() + buttons_->sizeHint().height() + 8);
    QDialog::showEvent(event);
}

bool AdcConfigDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid_->viewport() || event->type() != QEvent::ToolTip) return QDialog::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = grid_->indexAt(help->pos());
    const QString hint = index.isValid() ? cellHint(index.row(), index.column()) : QString();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, grid_->viewport());
    return true;
}

// Toolbar and menu commands take no focus, so a cell editor may still be open when they read the
// grid: its entry goes in first (if the row accepts it), so a save or a reset does not lose it.
void AdcConfigDialog::finishOpenEditor()
{
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    for (int r = 1; r < kGridRows; ++r) {
        for (int c = 1; c < kGridColumns; ++c) {
            QWidget* editor = grid_->indexWidget(grid_->model()->index(r, c));
            if (editor == nullptr) continue;
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor);
        }
    }
}

QTableWidgetItem* AdcConfigDialog::cell(int row, int column) const
{
    return grid_->item(row, column);
}

bool AdcConfigDialog::ticked(int row, int column) const
{
    return cell(row, column)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void AdcConfigDialog::setTicked(int row, int column, bool on)
{
    cell(row, column)->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
}

int AdcConfigDialog::number(int row, int column) const
{
    return cell(row, column)->text().toInt();
}

bool AdcConfigDialog::editable(int row, int column) const
{
    return row > 0 && column > 0 && rowEditable(level_, row);
}

void AdcConfigDialog::refreshCells()
{
    const QColor textColour = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor greyText = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 1; r < kGridRows; ++r) {
        const RowSpec& spec = rowSpec(r);
        for (int c = 1; c < kGridColumns; ++c) {
            QTableWidgetItem* item = cell(r, c);
            const bool canEdit = editable(r, c);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (canEdit && spec.kind != CellKind::Check) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            const bool used = r == RowUseStep || stepUsedMark_[c - 1] != 0;
            item->setBackground(used ? spec.usedColour : kUnusedColour);
            item->setForeground(canEdit ? textColour : greyText);
        }
    }
    for (int i = 0; i < kGridRows; ++i) {
        cell(i, 0)->setFlags(Qt::ItemIsEnabled);
        if (i < kGridColumns) cell(0, i)->setFlags(Qt::ItemIsEnabled);
    }
}

void AdcConfigDialog::onCellClicked(int row, int column)
{
    if (!editable(row, column) || rowSpec(row).kind != CellKind::Check) return;
    setTicked(row, column, !ticked(row, column));
    if (row == RowUseStep) {
        stepUsedMark_[column - 1] = ticked(row, column) ? 1 : 0;
        refreshCells();
    }
}

void AdcConfigDialog::setHintsOn(bool on)
{
    hintsOn_ = on;
    hintToggle_->setToolTip(kHintCaption + (on ? QStringLiteral(" [вкл]") : QStringLiteral(" [выкл]")));
}

void AdcConfigDialog::okCommand()
{
    gridToConfig();
    accept();
}

void AdcConfigDialog::clearCommand()
{
    if (showCentered(QMessageBox::Question, QStringLiteral("Подтверждение"), kResetQuestion,
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    gridToConfig();
    resetConfig();
}

void AdcConfigDialog::saveCommand()
{
    const QString fileName = adcFileChooser().chooseFileToSave(this, programFolder());
    if (fileName.isEmpty()) return;
    gridToConfig();
    const auto saved = adc::saveConfigFile(*cfg_, toPath(fileName));
    if (!saved)
        showCentered(
            QMessageBox::Critical, QStringLiteral("Ошибка"),
            QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, QString::fromStdString(saved.error)),
            QMessageBox::Ok);
}

void AdcConfigDialog::loadCommand()
{
    const QString fileName = adcFileChooser().chooseFileToLoad(this, programFolder());
    if (fileName.isEmpty()) return;
    if (adc::loadConfigFile(*cfg_, toPath(fileName)) == 0) configToGrid();
}

int AdcConfigDialog::showCentered(QMessageBox::Icon icon, const QString& title, const QString& text,
                                  QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, this);
    // Qt names its standard buttons in English; the system's boxes answer in Russian.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Отмена"));
    box.adjustSize();
    box.move(x() + width() / 2 - box.width() / 2, y() + height() / 2 - box.height() / 2);
    return box.exec();
}

}  // namespace vesk::dialog
