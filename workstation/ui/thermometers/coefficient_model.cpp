/*
 * Presents a span of doubles owned elsewhere as a table: the first column holds row names, and the
 * other columns map row by row onto the span. setValues rebinds the span and zero overwrites it,
 * each followed by a repaint of the whole grid. setData parses the text, writes the number
 * straight into the span, and emits edited. A cell past the span's end, or any value cell when the
 * span is empty, shows empty text and cannot be edited.
 */
#include "thermometers/coefficient_model.h"

#include "core/channels/thermometer.h"
#include "platform/text/float_format.h"

namespace workstation::ui {

CoefficientModel::CoefficientModel(QStringList headers, QStringList rowNames, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), rowNames_(std::move(rowNames))
{
}

void CoefficientModel::setValues(std::span<double> values)
{
    values_ = values;
    // The new span may have a different length, so every cell is repainted.
    allChanged();
}

void CoefficientModel::setRowNames(const QStringList& names)
{
    rowNames_ = names;
    // Only the name column repaints, because the values keep their cells.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void CoefficientModel::zero()
{
    // The zeros are written through the span into the storage it views, so the owner of the values
    // sees them at once.
    std::fill(values_.begin(), values_.end(), 0.0);
    allChanged();
}

int CoefficientModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rowNames_.size());
}

int CoefficientModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

double* CoefficientModel::valueAt(const QModelIndex& index) const
{
    if (index.column() < 1) return nullptr;
    // The mapping is row-major over the value columns. For example, with three columns (two of
    // them value columns), row 1, column 2 gives 1*2 + 2 - 1 = index 3.
    const auto i = static_cast<size_t>(index.row() * (columnCount() - 1) + index.column() - 1);
    // A short or empty span yields null: data then shows empty text, and flags makes the cell
    // read-only.
    return i < values_.size() ? &values_[i] : nullptr;
}

QVariant CoefficientModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Column 0 always shows the row name, whatever the span holds.
    if (index.column() == 0) return rowNames_.value(index.row());
    const double* value = valueAt(index);
    return value != nullptr ? coefficientText(*value) : QString();
}

QVariant CoefficientModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CoefficientModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // A cell with no stored value stays enabled for display but cannot be selected or edited.
    if (valueAt(index) == nullptr) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool CoefficientModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole writes. Other roles, the name column and cells past the span are refused.
    double* stored = role == Qt::EditRole ? valueAt(index) : nullptr;
    if (stored == nullptr) return false;
    const auto number = platform::text::parseFloat(value.toString().toStdString());
    if (!number) return false;
    *stored = static_cast<double>(*number);
    emit dataChanged(index, index);
    emit edited();
    return true;
}

void CoefficientModel::allChanged()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace workstation::ui
