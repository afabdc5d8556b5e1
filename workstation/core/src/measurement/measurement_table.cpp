#include "core/measurement/measurement_table.h"

#include "platform/text/float_format.h"

namespace workstation {

const QString MeasurementTable::kFixedReferenceItem = QStringLiteral("Реперная темп-ра");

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

QStringList MeasurementTable::refreshChannels(const std::array<ChannelRowText, kChannelCount>& channels)
{
    QStringList references{kFixedReferenceItem};
    for (int i = 0; i < kChannelCount; ++i) {
        const ChannelRowText& channel = channels[i];
        MeasurementRow& row = rows_[i];
        if (!channel.hasSensor) {
            row = MeasurementRow{};
            row.serial = channel.serial;
            row.characteristic = channel.characteristic;
            continue;
        }
        row.merged = !channel.hostName.isEmpty();
        row.serial = row.merged ? channel.hostName : channel.serial;
        row.characteristic = row.merged ? channel.hostName : channel.characteristic;
        if (!row.hasCheckBox) {
            row.hasCheckBox = true;
            row.ticked = true;
        }
        if (row.merged) {
            clearRowValues(i + 1);
            if (row.ticked)
                references.push_back(QStringLiteral("%1 (%2)").arg(channel.hostName).arg(i + 1, 2, 10, QChar('0')));
        }
        setActive(row, row.ticked);
    }
    return references;
}

void MeasurementTable::toggleHeader()
{
    headerTicked_ = !headerTicked_;
    for (MeasurementRow& row : rows_) {
        if (row.hasCheckBox) row.ticked = headerTicked_;
    }
}

bool MeasurementTable::toggleRow(int row)
{
    MeasurementRow& r = rows_.at(row - 1);
    if (!r.hasCheckBox) return false;
    r.ticked = !r.ticked;
    clearRowValues(row);
    setActive(r, r.ticked);
    return true;
}

void MeasurementTable::setRowTicked(int row, bool ticked)
{
    MeasurementRow& r = rows_.at(row - 1);
    if (!r.hasCheckBox) return;
    r.ticked = ticked;
    setActive(r, ticked);
}

void MeasurementTable::clearValues()
{
    for (int row = 1; row <= kChannelCount; ++row)
        clearRowValues(row);
}

void MeasurementTable::clearRowValues(int row)
{
    MeasurementRow& r = rows_.at(row - 1);
    r.value.clear();
    r.deviation.clear();
    r.drift.clear();
    r.settled = false;
}

void MeasurementTable::showRow(const RowDisplay& display)
{
    MeasurementRow& r = rows_.at(display.row - 1);
    r.value = tableNumberText(display.value);
    r.deviation = tableNumberText(display.deviation);
    r.drift = tableNumberText(display.drift);
    r.settled = display.settled;
}

void MeasurementTable::selectRow(int previous, int row)
{
    if (previous >= 1 && previous <= kChannelCount) rows_[previous - 1].marker = false;
    if (row >= 1 && row <= kChannelCount) rows_[row - 1].marker = true;
}

void MeasurementTable::clearMarkers()
{
    for (MeasurementRow& row : rows_)
        row.marker = false;
}

bool MeasurementTable::rowTicked(int row) const
{
    const MeasurementRow& r = rows_.at(row - 1);
    return r.hasCheckBox && r.ticked;
}

QString MeasurementTable::cellText(int row, int column) const
{
    const MeasurementRow& r = rows_.at(row - 1);
    switch (column) {
    case ChannelColumn: return QStringLiteral("%1").arg(row, 2, 10, QChar('0'));
    case SerialColumn: return r.serial;
    case NshColumn: return r.characteristic;
    case ValueColumn: return r.value;
    case DeviationColumn: return r.deviation;
    case DriftColumn: return r.drift;
    default: return {};
    }
}

bool MeasurementTable::holdsFigure(int row, int column) const
{
    if (row < 1 || row > kChannelCount || column < ValueColumn || column > DriftColumn) return false;
    const QString text = cellText(row, column);
    return !text.isEmpty() && text != QStringLiteral("-");
}

void MeasurementTable::setActive(MeasurementRow& row, bool active)
{
    // A "ready" tick belongs to a run's sample; a row made active has not been measured yet.
    row.active = active;
    row.settled = false;
}

}  // namespace workstation
