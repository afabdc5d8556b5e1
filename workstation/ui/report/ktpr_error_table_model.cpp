/*
 * Adapts the KTPR form's error table to a Qt item model: the form owns the rows, and the model
 * only maps row and column indices to a KtprRow's fields. Each command that changes rows runs
 * inside the matching reset, insert or dataChanged notification, so attached views refresh. Typed
 * cells come in through setData and reach the rows only if the form's setCell accepts them.
 */
#include "report/ktpr_error_table_model.h"

#include <array>

namespace workstation::ui {
namespace {

// Column of the permitted error (row.deviation). It is the only column that calculate and accept
// announce as changed, and the only one whose editability depends on the form.
constexpr int kDeviationColumn = 2;

// The first letter of "Tг, °C" is Latin, as the operator knows it.
const std::array<QString, 3> kTitles = {QStringLiteral("Tг, °C"), QStringLiteral("dT, °C"),
                                        QStringLiteral("Доп. погр.")};

}  // namespace

void KtprErrorTableModel::show(const report::KtprPair& pair)
{
    beginResetModel();
    form_.show(pair);
    endResetModel();
}

void KtprErrorTableModel::addRow()
{
    const int row = rowCount();
    // The new row is announced as appended after the last one, so a table of 3 rows reports an
    // insertion at row 3.
    beginInsertRows({}, row, row);
    form_.addRow();
    endInsertRows();
}

void KtprErrorTableModel::deleteRow(int row)
{
    // The last row is emptied rather than removed: the form decides, the view is told anew.
    beginResetModel();
    form_.deleteRow(static_cast<std::size_t>(row));
    endResetModel();
}

void KtprErrorTableModel::calculate()
{
    form_.calculate();
    // Views are told to repaint just the deviation column after the form recalculates.
    deviationsChanged();
}

report::KtprHandOver KtprErrorTableModel::accept()
{
    const report::KtprHandOver handOver = form_.accept();
    deviationsChanged();
    return handOver;
}

void KtprErrorTableModel::deviationsChanged()
{
    // Spans the deviation column from the first row to the last, e.g. rows 0 to 4 for five rows.
    emit dataChanged(index(0, kDeviationColumn), index(rowCount() - 1, kDeviationColumn));
}

int KtprErrorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(form_.rows().size());
}

int KtprErrorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kTitles.size());
}

QVariant KtprErrorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const report::KtprRow& row = form_.rows().at(static_cast<std::size_t>(index.row()));
    // The order matches kTitles: column 0 is tx, 1 is dT and 2 is deviation, so the column index
    // picks the field directly.
    const QString* cells[] = {&row.tx, &row.dT, &row.deviation};
    return *cells[index.column()];
}

QVariant KtprErrorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return kTitles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags KtprErrorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Tг and dT are always editable; the deviation column is editable only while
    // form_.deviationEditable() is true.
    const bool editable = index.column() != kDeviationColumn || form_.deviationEditable();
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool KtprErrorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    // When the form refuses the text, false is returned and no change is signalled, so the view
    // keeps showing the old value.
    if (!form_.setCell(static_cast<std::size_t>(index.row()), index.column(), value.toString())) return false;
    emit dataChanged(index, index);
    return true;
}

}  // namespace workstation::ui
