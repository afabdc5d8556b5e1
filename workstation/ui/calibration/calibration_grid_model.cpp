/*
 * Serves a two-column table of named items and their optional calibrated values to a Qt view.
 * setRows rebuilds every row with a model reset and carries each value over by its name. setValue
 * and setChosen change single rows and notify only the value column of the rows they touch. data
 * leaves a missing value blank and shows the chosen row's value in bold; no cell is editable.
 */
#include "calibration/calibration_grid_model.h"

#include <QFont>
#include <QMap>

#include "platform/text/float_format.h"

namespace workstation::ui {
namespace {

constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;

QFont valueFont(bool bold)
{
    QFont font;
    font.setBold(bold);
    return font;
}

}  // namespace

CalibrationGridModel::CalibrationGridModel(const QStringList& titles, Qt::Alignment nameAlignment, QObject* parent)
    : QAbstractTableModel(parent), titles_(titles), nameAlignment_(nameAlignment)
{
}

void CalibrationGridModel::setRows(const QStringList& names)
{
    // Values follow names, not positions: an old name found anywhere in the new list keeps its
    // value. Empty names are not carried, and if an old name appeared twice, the later row's value
    // wins because insert replaces.
    QMap<QString, std::optional<double>> kept;
    for (const Row& row : rows_) {
        if (!row.name.isEmpty()) kept.insert(row.name, row.value);
    }
    beginResetModel();
    rows_.clear();
    for (const QString& name : names)
        rows_.push_back({name, kept.value(name)});
    endResetModel();
}

QString CalibrationGridModel::name(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].name : QString();
}

void CalibrationGridModel::setValue(int row, std::optional<double> value)
{
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<std::size_t>(row)].value = value;
    valueChanged(row);
}

void CalibrationGridModel::setChosen(int row)
{
    // Both the previous and the new row are refreshed so the bold moves. valueChanged ignores -1
    // and out-of-range rows, so on the first choice (chosen_ still -1) only the new row is
    // notified.
    const int before = chosen_;
    chosen_ = row;
    valueChanged(before);
    valueChanged(chosen_);
}

void CalibrationGridModel::valueChanged(int row)
{
    if (row < 0 || row >= rowCount()) return;
    // Only the value cell is notified: setValue and setChosen change the value and its font, never
    // the name column.
    emit dataChanged(index(row, kValueColumn), index(row, kValueColumn));
}

int CalibrationGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CalibrationGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CalibrationGridModel::text(const Row& row, int column) const
{
    if (column == kNameColumn) return row.name;
    // A row without a value shows an empty cell rather than a formatted zero.
    return row.value ? QString::fromStdString(platform::text::formatFixed(*row.value, 18, 5)) : QString();
}

QVariant CalibrationGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return text(rows_[static_cast<std::size_t>(index.row())], column);
    case Qt::TextAlignmentRole:
        return int((column == kNameColumn ? nameAlignment_ : Qt::AlignHCenter) | Qt::AlignVCenter);
    // Only the value column varies its font. The name column gets an invalid QVariant, so the view
    // uses its default font.
    case Qt::FontRole: return column == kValueColumn ? valueFont(index.row() == chosen_) : QVariant();
    default: return {};
    }
}

QVariant CalibrationGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // QStringList::value returns an empty string for a section past the given titles instead of
    // failing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return titles_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CalibrationGridModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but not edited, so values change only through setValue.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace workstation::ui
