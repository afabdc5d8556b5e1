/*
 * Presents one ADC configuration as a step grid: row 0 holds step numbers, column 0 row captions,
 * and every other cell one step's field in the working copy work_. Reads go through text() and
 * ticked(), which find a row's field in kFieldRows. Writes go through store(), and the current and
 * polarity rows, which share one packed field, go through storeCurrent(). The access level decides
 * which cells are editable and how their text is coloured, and a change of level or colours
 * repaints every cell.
 */
#include "dialog/adc_config_model.h"

#include <QBrush>
#include <QFont>

#include "dialog/adc_grid_rows.h"

namespace vesk::dialog {
namespace {

using adc::StepField;

const QColor kUnusedColour(234, 234, 234);

// Rows that show one field as it is stored (check and drop-down rows) or as a number.
struct RowField {
    int row;
    StepField field;
};
// Rows missing here, such as step use, current and polarity, have no field of their own, so
// fieldOf returns nullptr for them.
constexpr RowField kFieldRows[] = {
    {RowUnsetADC, StepField::UnsetADC},
    {RowAutoCalibration, StepField::AutoCalibrationADC},
    {RowUnsetFilter, StepField::UnsetFilter},
    {RowInputBuffer, StepField::InputBuffer},
    {RowStateCurrent, StepField::StateCurrent},
    {RowVoltageChannel, StepField::VoltageChannel},
    {RowGain, StepField::GainFactor},
    {RowFilter, StepField::FilterFrequency},
    {RowResistor, StepField::SupportingResistor},
    {RowMeasureChannel, StepField::MeasureChannel},
    {RowPause, StepField::PauseBeforeMeasure},
    {RowSkipped, StepField::AmountMeasurements},
    {RowAverage, StepField::AmountAverage},
};

const StepField* fieldOf(int row)
{
    for (const RowField& rf : kFieldRows)
        if (rf.row == row) return &rf.field;
    return nullptr;
}

// Channels are shown from 1, the device counts them from 0.
int shownOffset(int row)
{
    return row == RowMeasureChannel ? 1 : 0;
}

bool isStepCell(int row, int column)
{
    // Row 0 and column 0 are headers. Column c holds step c - 1.
    return row > 0 && row < kGridRows && column > 0 && column < kGridColumns;
}

}  // namespace

void AdcConfigModel::load(const adc::TADCCfg& cfg)
{
    beginResetModel();
    // A model reset makes attached views re-read every cell.
    work_ = cfg;
    endResetModel();
}

void AdcConfigModel::setAccessLevel(int level)
{
    // Keeps the effective level, so accessLevel() reports the mapped value rather than the one
    // passed in.
    level_ = effectiveAccessLevel(level);
    allCellsChanged();
}

bool AdcConfigModel::editable(int row, int column) const
{
    return isStepCell(row, column) && rowEditable(level_, row);
}

void AdcConfigModel::setTextColours(const QColor& normal, const QColor& locked)
{
    normalText_ = normal;
    lockedText_ = locked;
    allCellsChanged();
}

void AdcConfigModel::setHintsOn(bool on)
{
    // No repaint is needed, because hints are fetched through ToolTipRole only when a tooltip is
    // shown.
    hintsOn_ = on;
}

QString AdcConfigModel::hint(int row, int column) const
{
    if (!hintsOn_ || !isStepCell(row, column)) return QString();
    const RowSpec& spec = rowSpec(row);
    const int step = column - 1;
    switch (spec.kind) {
    // Hint 0 belongs to the unticked state and hint 1 to the ticked one; value() gives an empty
    // text for a missing index.
    case CellKind::Check: return spec.hints.value(ticked(row, step) ? 1 : 0);
    // A drop-down's hint is picked by the list position of the text it shows.
    case CellKind::List: return spec.hints.value(listPosition(row, text(row, step)));
    // A number row has one hint, which is put in front of the shown value.
    case CellKind::Number: return spec.hints.value(0) + text(row, step);
    default: return QString();
    }
}

int AdcConfigModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kGridRows;
}

int AdcConfigModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant AdcConfigModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    const bool stepCell = isStepCell(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == 0) return rowSpec(row).caption;
        // Step headers number the steps from 1.
        if (row == 0) return QString::number(column);
        return text(row, column - 1);
    case Qt::CheckStateRole:
        if (!stepCell || rowSpec(row).kind != CellKind::Check) return {};
        return ticked(row, column - 1) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::FontRole: {
        // Only the header row, the caption column and the step-use row are bold.
        if (row != 0 && column != 0 && row != RowUseStep) return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: return stepCell ? background(row, column - 1) : QVariant();
    case Qt::ForegroundRole:
        if (!stepCell) return {};
        return QBrush(editable(row, column) ? normalText_ : lockedText_);
    case Qt::ToolTipRole: return hint(row, column);
    default: return {};
    }
}

bool AdcConfigModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !isStepCell(index.row(), index.column())) return false;
    const bool check = rowSpec(index.row()).kind == CellKind::Check;
    if (role != (check ? Qt::CheckStateRole : Qt::EditRole)) return false;
    store(index.row(), index.column() - 1, value, role);
    // Toggling step use repaints the whole column, since every cell's background depends on
    // whether its step is used.
    if (index.row() == RowUseStep)
        emit dataChanged(this->index(1, index.column()), this->index(kGridRows - 1, index.column()));
    else
        emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AdcConfigModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    if (!isStepCell(index.row(), index.column())) return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check cells never get ItemIsEditable; the dialog ticks them on click.
    if (editable(index.row(), index.column()) && rowSpec(index.row()).kind != CellKind::Check)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QString AdcConfigModel::text(int row, int step) const
{
    // Example: a stored 13 shows current position 13 & 7 = 5 and polarity position 13 / 8 = 1.
    const uint8_t current = work_.field(step, StepField::ValuePolarityCurrent);
    if (row == RowCurrentValue) return listText(row, current & 7);
    if (row == RowPolarity) return listText(row, current / 8);
    const StepField* field = fieldOf(row);
    if (field == nullptr) return QString();
    const int value = work_.field(step, *field);
    switch (rowSpec(row).kind) {
    case CellKind::List: return listText(row, value);
    // Example: a stored measure channel 0 shows as 1.
    case CellKind::Number: return QString::number(value + shownOffset(row));
    default: return QString();
    }
}

bool AdcConfigModel::ticked(int row, int step) const
{
    if (row == RowUseStep) return work_.stepUsed(step);
    const StepField* field = fieldOf(row);
    return field != nullptr && work_.field(step, *field) != 0;
}

QVariant AdcConfigModel::background(int row, int step) const
{
    // The step-use row keeps its row colour even for an unused step; the other rows of an unused
    // step turn grey.
    const bool used = row == RowUseStep || work_.stepUsed(step);
    return QBrush(used ? rowSpec(row).usedColour : kUnusedColour);
}

// Stores without range checks: a drop-down gives its position, a number cell what it holds.
void AdcConfigModel::store(int row, int step, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        if (row == RowUseStep)
            work_.storeUseMeasureStep(step, on);
        else
            work_.storeField(step, *fieldOf(row), on ? 1 : 0);
        return;
    }
    const QString shown = value.toString();
    if (row == RowCurrentValue || row == RowPolarity) {
        storeCurrent(row, step, shown);
        return;
    }
    const StepField* field = fieldOf(row);
    if (field == nullptr) return;
    // Example: a shown measure channel of 3 stores 2. Only the low 8 bits are kept, so a shown
    // gain of 300 stores 44.
    const int stored =
        rowSpec(row).kind == CellKind::List ? listPosition(row, shown) : shown.toInt() - shownOffset(row);
    work_.storeField(step, *field, static_cast<uint8_t>(stored & 0xFF));
}

// Current and polarity share one field: current code in bits 0-2, polarity from bit 3 on.
void AdcConfigModel::storeCurrent(int row, int step, const QString& shown)
{
    // The edited row takes the new text and the other row keeps its current text, so changing the
    // polarity keeps the current.
    const auto position = [&](int r) { return listPosition(r, r == row ? shown : text(r, step)); };
    // Example: current position 5 with polarity position 1 stores 5 + 8 * 1 = 13.
    const int value = position(RowCurrentValue) + 8 * position(RowPolarity);
    work_.storeField(step, StepField::ValuePolarityCurrent, static_cast<uint8_t>(value & 0xFF));
}

void AdcConfigModel::allCellsChanged()
{
    emit dataChanged(index(0, 0), index(kGridRows - 1, kGridColumns - 1));
}

}  // namespace vesk::dialog
