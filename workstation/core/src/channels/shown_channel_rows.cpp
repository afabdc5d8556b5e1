/*
 * Builds the text a channel row shows from ChannelData. shown() fills a fixed array of cells: the
 * zero-padded number, then either the bound thermometer's settings (showHost) or the channel's own
 * sensor fields (showSensor). For a bound row, neighbouring cells with equal text are grouped into
 * spans, and the host's position is recorded. List-backed fields are stored as indices into the
 * shared lists and are resolved through put.
 */
#include "core/channels/shown_channel_rows.h"

#include "core/channels/channel_number.h"
#include "core/vocabulary/cable_entry.h"

namespace workstation {

namespace {

// An index outside the list leaves the cell as it was, which is empty in a fresh row.
void put(QString& cell, const QStringList& list, int position)
{
    if (position >= 0 && position < list.size()) cell = list[position];
}

}  // namespace

void fillCells(ChannelRowCells& cells, int first, int last, const QString& text)
{
    for (int c = first; c <= last; ++c)
        cells[static_cast<size_t>(c)] = text;
}

const Channel& ShownChannelRows::channel(int row) const
{
    return data_.channels.at(channelIndex(row));
}

ShownRow ShownChannelRows::shown(int row) const
{
    ShownRow s;
    // Row 7 shows as "07".
    s.cells[ColNumber] = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    if (const int p = hostPosition(row); p >= 0) {
        showHost(s, p);
    } else {
        showSensor(s.cells, channel(row));
    }
    return s;
}

QString ShownChannelRows::cell(int row, int column) const
{
    // Rebuilds the whole row for one cell; at() rejects a column outside the array.
    return shown(row).cells.at(static_cast<size_t>(column));
}

// With a span {start 1, count 4}, column 3 gives 1; a column outside every span gives itself.
int ShownChannelRows::spanStart(int row, int column) const
{
    for (const CellSpan& span : spans(row)) {
        if (column >= span.start && column < span.start + span.count) return span.start;
    }
    return column;
}

int ShownChannelRows::hostPosition(int row) const
{
    const QString& host = channel(row).hostName;
    // No host gives -1, and so does a name the library lacks; the lookup ignores case.
    return host.isEmpty() ? -1 : data_.thermometers.indexOf(host);
}

int ShownChannelRows::typeOf(const ChannelRowCells& cells) const
{
    // Type text not found in the list counts as SensorNone.
    const int t = SharedLists::indexOf(data_.lists.ChanTypeList, cells[ColType]);
    return t < 0 ? SensorNone : t;
}

// Falls back to the first listed cable, and to the unchanged text only when the list is empty.
QString ShownChannelRows::cableEntry(const QString& cable, const QString& unchanged) const
{
    if (const QString offered = offeredCable(cable); !offered.isEmpty()) return offered;
    const QStringList& cables = data_.lists.CableShortList;
    return cables.isEmpty() ? unchanged : cables.first();
}

QString ShownChannelRows::offeredCable(const QString& cable) const
{
    const QStringList& cables = data_.lists.CableShortList;
    // The cable is reduced to its short text before lookup, and the list's own spelling is
    // returned.
    const int position = SharedLists::indexOf(cables, cable_entry::shortText(cable));
    return position >= 0 ? cables[position] : QString();
}

void ShownChannelRows::showHost(ShownRow& s, int position) const
{
    const SharedLists& lists = data_.lists;
    const Thermometer& t = data_.thermometers.at(position);
    ChannelRowCells& c = s.cells;
    switch (t.kind) {
    // Resistance shows the name from type through length. Thermocouple shows it through cable.
    // Other kinds show it through current, with the cable from the list.
    case KindResistance:
        fillCells(c, ColType, ColLength, t.name);
        put(c[ColResistor], lists.RefResistorList, t.refResistor);
        put(c[ColCurrent], lists.MeasCurrentList, t.measCurrent);
        c[ColCable].clear();
        break;
    case KindThermocouple: fillCells(c, ColType, ColCable, t.name); break;
    default:
        fillCells(c, ColType, ColCurrent, t.name);
        c[ColCable] = offeredCable(t.cable);
        break;
    }
    // Spans are found before the type cell gets its kind suffix, so the type cell still joins the
    // run of equal name cells.
    s.spans = equalNeighbours(c);
    s.host = position;
    // A thermometer "T1" is shown as "T1 (" plus its kind name plus ")".
    c[ColType] = t.name + QStringLiteral(" (") + kTermKindNames.value(t.kind) + QLatin1Char(')');
}

void ShownChannelRows::showSensor(ChannelRowCells& c, const Channel& ch) const
{
    const SharedLists& lists = data_.lists;
    // A sensor type outside the list is shown as none.
    const int type = ch.sensorType >= 0 && ch.sensorType < lists.ChanTypeList.size() ? ch.sensorType : SensorNone;
    c[ColType] = lists.ChanTypeList[type];
    c[ColDesignation] = ch.designation;
    c[ColSerial] = ch.serial;
    switch (type) {
    // Returns before the range and length are written, and blanks the designation and serial set
    // just above.
    case SensorNone: fillCells(c, ColDesignation, ColCable, QString()); return;
    case SensorRtd3Wire:
    case SensorRtd4Wire:
        put(c[ColCharacteristic], lists.RTDNSHList, ch.nshIndex);
        put(c[ColClass], lists.RTDClassList, ch.classIndex);
        put(c[ColResistor], lists.RefResistorList, ch.refResistor);
        put(c[ColCurrent], lists.MeasCurrentList, ch.measCurrent);
        break;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction:
        put(c[ColCharacteristic], lists.TCNSHList, ch.nshIndex);
        put(c[ColClass], lists.TCClassList, ch.classIndex);
        break;
    case SensorCurrent:
        put(c[ColCharacteristic], lists.CurrentNSHList, ch.nshIndex);
        put(c[ColClass], lists.CurrentClassList, ch.classIndex);
        c[ColCable] = offeredCable(ch.cable);
        break;
    // Every other type fills only the characteristic, from the voltage list.
    default: put(c[ColCharacteristic], lists.VoltageNSHList, ch.nshIndex); break;
    }
    c[ColTmin] = ch.tmin;
    c[ColTmax] = ch.tmax;
    c[ColLength] = ch.length;
}

QList<CellSpan> ShownChannelRows::equalNeighbours(const ChannelRowCells& c)
{
    QList<CellSpan> spans;
    // From type to cable, runs of equal text longer than one become spans: cells A, A, A, B give
    // {ColType, 3}.
    for (int start = ColType; start <= ColCable;) {
        int end = start + 1;
        while (end <= ColCable && c[static_cast<size_t>(end)] == c[static_cast<size_t>(start)])
            ++end;
        if (end - start > 1) spans.append({start, end - start});
        start = end;
    }
    return spans;
}

}  // namespace workstation
