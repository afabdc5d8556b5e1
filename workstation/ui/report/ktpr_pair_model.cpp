/*
 * Read-only model of the pair held by the KTPR form: row 0 is the first thermometer and row 1 the
 * second, each with a designation, a serial number and a hot or cold label. The model keeps no
 * copy and reads the form on every query, so allChanged must be called after the form's pair or
 * its hot side changes.
 */
#include "report/ktpr_pair_model.h"

#include <QColor>

#include <array>

namespace workstation::ui {
namespace {

constexpr int kRowCount = 2;
constexpr int kTypeColumn = 2;

// The first letter of "Tермометр" is Latin, as the operator knows it.
const std::array<QString, 3> kTitles = {QStringLiteral("Tермометр"), QStringLiteral("Зав. №"), QStringLiteral("Тип")};

}  // namespace

void KtprPairModel::allChanged()
{
    // Covers the whole 2 by 3 grid, from (0,0) to (1,2).
    emit dataChanged(index(0, 0), index(kRowCount - 1, columnCount() - 1));
}

int KtprPairModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRowCount;
}

int KtprPairModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kTitles.size());
}

bool KtprPairModel::hot(int row) const
{
    // Row 0 is hot when firstHot() is true and row 1 when it is false, so exactly one row is hot.
    return form_.firstHot() == (row == 0);
}

QString KtprPairModel::text(int row, int column) const
{
    const report::KtprPair& pair = form_.pair();
    switch (column) {
    case 0: return row == 0 ? pair.designation1 : pair.designation2;
    case 1: return row == 0 ? pair.serial1 : pair.serial2;
    default: return hot(row) ? report::KtprForm::kHot : report::KtprForm::kCold;
    }
}

QVariant KtprPairModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() != kTypeColumn) return {};
        // Only the type column is coloured.
        return hot(index.row()) ? QColor(0x80, 0, 0) : QColor(0, 0, 0x80);
    default: return {};
    }
}

QVariant KtprPairModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return kTitles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags KtprPairModel::flags(const QModelIndex& index) const
{
    // No ItemIsEditable flag, so the pair cannot be changed from the grid.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace workstation::ui
