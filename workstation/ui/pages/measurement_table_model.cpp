/*
 * Shows the measurement table to a Qt view as kChannelCount + 1 rows. Row 0 draws the column
 * titles and the header tick, and the rows after it read their text, ticks, the run's marker and
 * their background from the table each time the view asks. The model keeps no copy of any value,
 * so whoever changes the table must call rowsChanged or allChanged for the view to repaint those
 * rows. No cell can be edited or checked through the view itself.
 */
#include "measurement_table_model.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyle>

namespace workstation::ui {

namespace {

// Titles indexed by table column; the first two columns carry no title. The array's at() throws on
// a column past ColumnCount, which columnCount keeps the view from asking.
const std::array<QString, MeasurementTable::ColumnCount> kHeaders = {
    QString(),
    QString(),
    QStringLiteral("Кан."),
    QStringLiteral("Зав. №"),
    QStringLiteral("НСХ"),
    QStringLiteral("Значение"),
    QStringLiteral("Откл. от НСХ"),
    QStringLiteral("Дрейф, °С/мин"),
    QStringLiteral("Гот."),
};

// Keeps the marker's room while no row is measured, so that the columns stay where they are.
QIcon blankIcon()
{
    // The side is the style's small-icon metric, so the blank takes the same decoration room a
    // small icon does.
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    QPixmap empty(side, side);
    // A QPixmap made from a size has undefined contents; without the transparent fill, noise would
    // show in unmarked rows.
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

Qt::CheckState checked(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

// Both icons are made once, from the style current at construction, and reused for every paint.
MeasurementTableModel::MeasurementTableModel(MeasurementTable& table, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      marker_(QApplication::style()->standardIcon(QStyle::SP_ArrowRight)),
      noMarker_(blankIcon())
{
}

QString MeasurementTableModel::widestFigureText()
{
    // Formatted by the same tableNumberText as the cells, so the reserved width follows whatever
    // that formatting adds to the digits.
    return tableNumberText(-99999.99999L);
}

void MeasurementTableModel::rowsChanged(int first, int last)
{
    // One dataChanged spans every column of the rows. For example, rowsChanged(3, 3) repaints row
    // 3 only, and allChanged covers 0..kChannelCount, so the header tick repaints too.
    emit dataChanged(index(first, 0), index(last, MeasurementTable::ColumnCount - 1));
}

int MeasurementTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : kChannelCount + 1;
}

int MeasurementTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MeasurementTable::ColumnCount;
}

QVariant MeasurementTableModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    // Alignment is answered before the row test, so the header row is centred as well.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    // Row 0 is no table row: table_.row is never reached for it.
    if (row == 0) return headerData(column, role);
    const MeasurementRow& r = table_.row(row);
    switch (role) {
    case Qt::DisplayRole: return table_.cellText(row, column);
    case Qt::CheckStateRole: return checkState(row, column);
    case Qt::DecorationRole:
        // Only the marker column has a decoration. A row without the marker gets the transparent
        // blank, so the column's width does not change as the marker moves.
        if (column != MeasurementTable::MarkerColumn) return {};
        return r.marker ? marker_ : noMarker_;
    case Qt::BackgroundRole:
        // Columns left of the serial column keep the view's default. From the serial column on, an
        // active row gets Base and an inactive one Midlight, so channels that are off show greyed.
        if (column < MeasurementTable::SerialColumn) return {};
        return QApplication::palette().color(r.active ? QPalette::Base : QPalette::Midlight);
    default: return {};
    }
}

QVariant MeasurementTableModel::headerData(int column, int role) const
{
    if (role == Qt::DisplayRole) return kHeaders.at(column);
    // Only the tick column of the header has a check state, taken from headerTicked.
    if (role == Qt::CheckStateRole && column == MeasurementTable::TickColumn) return checked(table_.headerTicked());
    // The header row takes the button colour, to look like a header section.
    if (role == Qt::BackgroundRole) return QApplication::palette().color(QPalette::Button);
    return {};
}

QVariant MeasurementTableModel::checkState(int row, int column) const
{
    const MeasurementRow& r = table_.row(row);
    // A row shows a tick box only where hasCheckBox is set, and a ready box only while active. The
    // empty QVariant otherwise makes the view draw no box at all.
    if (column == MeasurementTable::TickColumn && r.hasCheckBox) return checked(r.ticked);
    if (column == MeasurementTable::ReadyColumn && r.active) return checked(table_.figures(row).ready);
    return {};
}

Qt::ItemFlags MeasurementTableModel::flags(const QModelIndex& index) const
{
    // Ticks change through the page's click handler, never through the view's own editing.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace workstation::ui
