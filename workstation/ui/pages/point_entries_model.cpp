/*
 * Lists the points of PointCommands for a Qt view. In Record mode there is one extra trailing row
 * for a new record; in ProtocolTicks mode each point has a check box. Names and ticks are read
 * from PointCommands on every request, and ticks are written back through setTicked. listChanged
 * turns the list's change signal into either a reset or a repaint.
 */
#include "pages/point_entries_model.h"

#include "core/points/point_commands.h"

namespace workstation::ui {

PointEntriesModel::PointEntriesModel(PointCommands& points, Entries entries, QObject* parent)
    : QAbstractListModel(parent), points_(points), entries_(entries), shownRows_(rowCount())
{
    connect(&points_, &PointCommands::listChanged, this, &PointEntriesModel::listChanged);
}

int PointEntriesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    // In Record mode one row is added: with 3 points there are 4 rows, and row 3 is the new
    // record.
    return points_.points().count() + (entries_ == Entries::Record ? 1 : 0);
}

QVariant PointEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const PointList& points = points_.points();
    const int k = index.row();
    // Any row the point list does not contain, which is only the extra Record row, shows
    // kNewRecord.
    if (role == Qt::DisplayRole) return points.contains(k) ? points.at(k).name : point_texts::kNewRecord;
    if (role == Qt::CheckStateRole && entries_ == Entries::ProtocolTicks && points.contains(k))
        return points.ticked(k) ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags PointEntriesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags entry = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return entries_ == Entries::ProtocolTicks ? entry | Qt::ItemIsUserCheckable : entry;
}

bool PointEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || entries_ != Entries::ProtocolTicks) return false;
    points_.setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

// Points come and go as a whole list; names and ticks change in place.
void PointEntriesModel::listChanged()
{
    // A different count cannot be mapped row by row, so the model resets. shownRows_ is updated
    // between begin and end, so the view reads the new count.
    if (rowCount() != shownRows_) {
        beginResetModel();
        shownRows_ = rowCount();
        endResetModel();
        return;
    }
    // With the same count, one dataChanged over all rows repaints names and ticks and keeps the
    // view's current row. With zero rows nothing is emitted, since index(-1) would be invalid.
    if (shownRows_ > 0) emit dataChanged(index(0), index(shownRows_ - 1));
}

}  // namespace workstation::ui
