/*
 * Shows one recorded point as a grid of kChannelCount channel rows: a choice tick, a two-digit
 * channel number, and the texts from serial to deviation. Whenever PointCommands signals
 * shownChanged, takeShownPoint copies the shown point's channels into rows_. data and textOf read
 * only those copies, so the rows stay as they were when no point is left to show. Ticks are
 * written through setData into PointCommands' channel choice. textsOfEveryPoint gathers texts
 * across all points so the page can size the columns once for all of them.
 */
#include "pages/results_grid_model.h"

#include <QApplication>
#include <QPalette>
#include <QSet>

#include "core/channels/channel_number.h"
#include "core/points/point_commands.h"
#include "core/points/point_source.h"
#include "platform/text/float_format.h"

namespace workstation::ui {

namespace {

// Titles follow the Column enum; the choice column has none.
const QStringList kTitles = {QString(),
                             QStringLiteral("Канал"),
                             QStringLiteral("Зав. №"),
                             QStringLiteral("НСХ"),
                             QStringLiteral("Tmin"),
                             QStringLiteral("Tmax"),
                             QStringLiteral("Значение"),
                             QStringLiteral("Откл. от НСХ")};

QString shown(double v)
{
    return QString::fromStdString(platform::text::formatFixed(v, 10, 5));
}

// Entry position of a list, or an empty text for a position outside it (a channel's "none").
QString entryOf(const QStringList& list, int position)
{
    // For example, a position of -1 or one past the end gives an empty text.
    return (position >= 0 && position < list.size()) ? list[position] : QString();
}

}  // namespace

ResultsGridModel::ResultsGridModel(PointCommands& points, const PointSource& channels, QObject* parent)
    : QAbstractTableModel(parent), points_(points), channels_(channels)
{
    connect(&points_, &PointCommands::shownChanged, this, &ResultsGridModel::takeShownPoint);
    takeShownPoint();
}

void ResultsGridModel::takeShownPoint()
{
    const int k = points_.shownPoint();
    // With no point to show, rows_ and the view are left as they are.
    if (!points_.points().contains(k)) return;
    // Only the slots of channels present in the point are replaced; a slot no point has filled
    // stays empty. rows_.at throws for a channel index past the array.
    for (const ChannelResult& channel : points_.points().at(k).channels)
        rows_.at(channelIndex(channel.no())) = rowOf(channel);
    // The whole grid is repainted, since channels may be replaced in any row.
    emit dataChanged(index(0, 0), index(kChannelCount - 1, ColumnCount - 1));
}

ResultsGridModel::ShownRow ResultsGridModel::rowOf(const ChannelResult& channel) const
{
    ShownRow row;
    // A row is visible only if its channel was on when recorded and its sensor type now equals the
    // recorded one. Any other row is shown greyed, with no texts and no tick.
    row.visible = channel.on && channels_.sensorTypeNow(channel.no()) == channel.sensorType;
    row.selected = channel.selected;
    // A hidden row keeps an empty texts list, so textOf gives it empty cells.
    if (row.visible) row.texts = textsOf(channel);
    return row;
}

QStringList ResultsGridModel::textsOf(const ChannelResult& channel)
{
    QStringList texts;
    // The texts follow the column order, and textOf indexes them by column - SerialColumn. For
    // example, TminColumn 4 - SerialColumn 2 gives 2, which is the third text.
    for (int column = SerialColumn; column < ColumnCount; ++column)
        texts << recordedText(channel, column);
    return texts;
}

QString ResultsGridModel::recordedText(const ChannelResult& channel, int column)
{
    switch (column) {
    case SerialColumn: return channel.serial;
    // nshIndex picks an entry from the characteristics of the recorded sensor type; an index
    // outside them gives an empty text.
    case NshColumn: return entryOf(characteristicsOf(channel.sensorType), channel.nshIndex);
    case TminColumn: return channel.tmin;
    case TmaxColumn: return channel.tmax;
    case ValueColumn: return shown(channel.value);
    // Any column not named above gets the deviation, so callers pass only serial to deviation.
    default: return shown(channel.deviation);
    }
}

QStringList ResultsGridModel::textsOfEveryPoint(int column) const
{
    // The set drops duplicate texts. The order of values() is unspecified, which only matters if
    // the result is used for more than width.
    QSet<QString> texts;
    const PointList& points = points_.points();
    for (int k = 0; k < points.count(); ++k) {
        for (const ChannelResult& channel : points.at(k).channels) {
            // Only channels that were on when recorded count, whatever their type is now.
            if (channel.on) texts.insert(recordedText(channel, column));
        }
    }
    return texts.values();
}

QString ResultsGridModel::widestFigureText()
{
    return shown(-99999.99999);
}

int ResultsGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kChannelCount;
}

int ResultsGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const std::optional<ShownRow>& row = rows_.at(static_cast<size_t>(index.row()));
    switch (role) {
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::DisplayRole: return textOf(index.row(), index.column());
    case Qt::CheckStateRole:
        // The tick appears only in the choice column of a visible row; the empty variant draws no
        // box.
        if (index.column() != ChoiceColumn || !row || !row->visible) return {};
        return row->selected ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // A slot never filled keeps the default background; a filled but hidden row is greyed with
        // Midlight.
        if (index.column() < SerialColumn || !row) return {};
        return QApplication::palette().color(row->visible ? QPalette::Base : QPalette::Midlight);
    default: return {};
    }
}

bool ResultsGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ChoiceColumn || role != Qt::CheckStateRole) return false;
    const std::optional<ShownRow>& row = rows_.at(static_cast<size_t>(index.row()));
    // A slot that is empty or hidden takes no choice, so a channel that is off or has changed type
    // cannot be picked.
    if (!row || !row->visible) return false;
    // channelNo maps the grid row back to a channel number. rows_ is not changed here; the stored
    // choice lives in PointCommands.
    points_.setChannelChoice(channelNo(index.row()), value.toInt() == Qt::Checked);
    return true;
}

QVariant ResultsGridModel::textOf(int row, int column) const
{
    // No text at all, not an empty one: a cell with a text is measured wider than the room kept for
    // a tick, and the first point with ticks would widen the column.
    if (column == ChoiceColumn) return {};
    // The number is zero-padded to two digits: 7 shows as "07".
    if (column == NumberColumn) return QStringLiteral("%1").arg(channelNo(row), 2, 10, QLatin1Char('0'));
    const std::optional<ShownRow>& shownRow = rows_.at(static_cast<size_t>(row));
    // A slot never filled shows an empty text.
    if (!shownRow) return QString();
    // QStringList::value gives an empty string past the end, which is what happens for a hidden
    // row's empty list.
    return shownRow->texts.value(column - SerialColumn);
}

QVariant ResultsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and every other role fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return kTitles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ResultsGridModel::flags(const QModelIndex& index) const
{
    // The choice changes through the page's click and Space handlers, never through the view's own
    // editing.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace workstation::ui
