/*
 * Keeps one row of display state per channel (serial and characteristic text, check box, tick,
 * marker, active flag) beside the channels' figures, and turns both into cell text.
 * refreshChannels rebuilds the rows from the channel texts it is given and returns the reference
 * list: the fixed item first, then one "host (NN)" entry for each ticked row whose channel is
 * hosted. Every tick change ends in setActive, which clears the channel's ready flag, and
 * toggleRow also clears its figures. Public methods take 1-based channel numbers, while the
 * refresh loop walks 0-based indices through channelNo.
 */
#include "core/measurement/measurement_table.h"

#include "platform/text/float_format.h"

namespace workstation {

const QString MeasurementTable::kFixedReferenceItem = QStringLiteral("Реперная темп-ра");

// tableNumberText and referenceNumberText differ only in the second formatFixed argument, 18
// against 10; both give "-" for a missing value.
QString tableNumberText(long double value)
{
    if (isNoValue(value)) return QStringLiteral("-");
    return QString::fromStdString(platform::text::formatFixed(value, 18, 5));
}

QString referenceNumberText(long double value)
{
    if (isNoValue(value)) return QStringLiteral("-");
    return QString::fromStdString(platform::text::formatFixed(value, 10, 5));
}

namespace {

// Empty until a pass stored the channel's figures; "-" for a figure the pass did not have.
QString figureText(const ChannelFigures& figures, long double figure)
{
    return figures.measured ? tableNumberText(figure) : QString();
}

}  // namespace

QStringList MeasurementTable::refreshChannels(const std::array<ChannelRowText, kChannelCount>& channels)
{
    QStringList references{kFixedReferenceItem};
    for (int i = 0; i < kChannelCount; ++i) {
        const ChannelRowText& given = channels[i];
        MeasurementRow& row = rows_[i];
        // A row without a sensor loses its check box and tick but keeps the given texts, so a
        // sensor that appears later gets a fresh check box, ticked.
        if (!given.hasSensor) {
            row = MeasurementRow{};
            row.serial = given.serial;
            row.characteristic = given.characteristic;
            channel(channelNo(i)).clearFigures();
            continue;
        }
        // A hosted channel shows the host's name in both text columns.
        row.merged = !given.hostName.isEmpty();
        row.serial = row.merged ? given.hostName : given.serial;
        row.characteristic = row.merged ? given.hostName : given.characteristic;
        // Only the first refresh that finds a sensor ticks the row; later refreshes keep whatever
        // the operator chose.
        if (!row.hasCheckBox) {
            row.hasCheckBox = true;
            row.ticked = true;
        }
        // A hosted channel never shows its own figures. Its entry, e.g. host "T1" on channel 7
        // giving "T1 (07)", ends in the two-digit suffix that referenceChannelOf and
        // referenceIndexOf read back.
        if (row.merged) {
            channel(channelNo(i)).clearFigures();
            if (row.ticked)
                references.push_back(
                    QStringLiteral("%1 (%2)").arg(given.hostName).arg(channelNo(i), 2, 10, QChar('0')));
        }
        setActive(channelNo(i), row.ticked);
    }
    return references;
}

// Only the tick flags change here; active flags and figures stay as they were.
void MeasurementTable::toggleHeader()
{
    headerTicked_ = !headerTicked_;
    for (MeasurementRow& row : rows_) {
        if (row.hasCheckBox) row.ticked = headerTicked_;
    }
}

bool MeasurementTable::toggleRow(int row)
{
    MeasurementRow& r = rows_.at(channelIndex(row));
    // False tells the caller that a row without a check box was left alone.
    if (!r.hasCheckBox) return false;
    r.ticked = !r.ticked;
    // Toggling empties the row's figures, so its cells stay blank until a later pass stores new
    // ones.
    channel(row).clearFigures();
    setActive(row, r.ticked);
    return true;
}

// Unlike toggleRow this keeps the figures; a row without a check box ignores the request.
void MeasurementTable::setRowTicked(int row, bool ticked)
{
    MeasurementRow& r = rows_.at(channelIndex(row));
    if (!r.hasCheckBox) return;
    r.ticked = ticked;
    setActive(row, ticked);
}

void MeasurementTable::clearValues()
{
    for (Channel& channel : channels_)
        channel.clearFigures();
}

void MeasurementTable::selectRow(int previous, int row)
{
    // Numbers outside 1..kChannelCount are skipped, so either side can mean "no row".
    if (previous >= 1 && previous <= kChannelCount) rows_[channelIndex(previous)].marker = false;
    if (row >= 1 && row <= kChannelCount) rows_[channelIndex(row)].marker = true;
}

void MeasurementTable::clearMarkers()
{
    for (MeasurementRow& row : rows_)
        row.marker = false;
}

bool MeasurementTable::rowTicked(int row) const
{
    const MeasurementRow& r = rows_.at(channelIndex(row));
    // A row without a check box reads as unticked even if its tick flag was left set.
    return r.hasCheckBox && r.ticked;
}

QString MeasurementTable::cellText(int row, int column) const
{
    const MeasurementRow& r = rows_.at(channelIndex(row));
    const ChannelFigures& shown = figures(row);
    switch (column) {
    // Zero-padded to two digits, e.g. channel 3 shows "03".
    case ChannelColumn: return QStringLiteral("%1").arg(row, 2, 10, QChar('0'));
    case SerialColumn: return r.serial;
    case NshColumn: return r.characteristic;
    case ValueColumn: return figureText(shown, shown.value);
    case DeviationColumn: return figureText(shown, shown.deviation);
    case DriftColumn: return figureText(shown, shown.drift);
    default: return {};
    }
}

bool MeasurementTable::holdsFigure(int row, int column) const
{
    // Relies on ValueColumn..DriftColumn being a contiguous range; an empty cell (not measured)
    // and "-" (missing figure) both count as no figure.
    if (row < 1 || row > kChannelCount || column < ValueColumn || column > DriftColumn) return false;
    const QString text = cellText(row, column);
    return !text.isEmpty() && text != QStringLiteral("-");
}

void MeasurementTable::setActive(int row, bool active)
{
    // A "ready" tick belongs to a run's sample; a row made active has not been measured yet.
    rows_.at(channelIndex(row)).active = active;
    channel(row).figures.ready = false;
}

}  // namespace workstation
