/*
 * Enforces the editing rules of the channel table: which cells can change, which drop-down entries
 * each cell offers, how a choice reshapes a shown row, and how a shown row is written back.
 * canEdit accepts rows 1..kChannelCount, and each row shows either a sensor type or a hosted
 * thermometer, whose entries follow the sensor types in the type list. choice, chosenRow and
 * typedRow build a candidate ShownRow without touching data. take and setHostParameter write into
 * the stored Channel or Thermometer, and setupOf merges a row's shown cells over a copy of its
 * channel to seed defaults.
 */
#include "core/channels/channel_rules.h"

#include "core/channels/channel_number.h"
#include "core/channels/range_limit.h"
#include "core/channels/stored_text.h"
#include "core/vocabulary/cable_entry.h"

namespace workstation {

namespace {

// Type-list entries from this index on name thermometers rather than sensor types.
constexpr int kFirstHostEntry = SensorVoltage + 1;

QString pick(const QStringList& list, int position, const QString& fallback)
{
    // An out-of-range position, such as the -1 of an unset index, gives the fallback.
    return position >= 0 && position < list.size() ? list[position] : fallback;
}

// The class a thermocouple characteristic does not allow, -1 when it allows every class.
int excludedClass(int characteristic)
{
    // A characteristic outside the table also allows every class.
    if (characteristic < 0 || characteristic >= static_cast<int>(kTcClassExclusions.size())) return -1;
    return static_cast<int8_t>(kTcClassExclusions[static_cast<size_t>(characteristic)]);
}

QString allowedFirstClass(const QStringList& classes, int excluded)
{
    // When class 0 is excluded the first allowed class is entry 1, otherwise entry 0; value()
    // gives an empty string when the list is too short.
    return classes.value(excluded != 0 ? 0 : 1);
}

// Reference resistor and measuring current that suit a resistance characteristic.
std::pair<int, int> resistorAndCurrentFor(int characteristic)
{
    // Returns positions in the resistor and current lists. Characteristics not listed, including
    // -1 for an unknown entry, get the middle pair.
    switch (characteristic) {
    case 0:
    case 3:
    case 7:
    case 12: return {0, 5};  // 10 ohm types: 15 ohm, 2.0 mA
    case 11:
    case 15: return {2, 1};  // 500 ohm types: 1000 ohm, 0.2 mA
    default: return {1, 3};  // 150 ohm, 1.0 mA
    }
}

bool isResistance(int type)
{
    return type == SensorRtd3Wire || type == SensorRtd4Wire;
}

bool isThermocouple(int type)
{
    return type == SensorThermocouple || type == SensorThermocoupleNoJunction;
}

}  // namespace

Channel& ChannelRules::channel(int row)
{
    return data_.channels.at(channelIndex(row));
}

const Channel& ChannelRules::channel(int row) const
{
    return data_.channels.at(channelIndex(row));
}

bool ChannelRules::canEdit(int row, int column) const
{
    // Nothing is editable while a run is going, outside rows 1..kChannelCount, or outside the
    // ColType..ColCable columns.
    if (data_.run.running() || row < 1 || row > kChannelCount || column < ColType || column > ColCable) return false;
    if (const int p = rows_.hostPosition(row); p >= 0) {
        // A hosted row allows every column in range except the cable of a resistance thermometer.
        return !(data_.thermometers.at(p).kind == KindResistance && column == ColCable);
    }
    const int t = rows_.typePosition(row);
    switch (column) {
    case ColType: return true;
    case ColDesignation:
    case ColSerial: return t > SensorNone;
    case ColCharacteristic: return t > SensorNone && t != SensorVoltage;
    case ColClass: return t != SensorNone && t != SensorVoltage;
    case ColTmin:
    case ColTmax:
    case ColLength: return t != SensorNone;
    case ColResistor:
    case ColCurrent: return isResistance(t);
    // Any other column in range, such as the cable, is editable only for a current sensor.
    default: return t == SensorCurrent;
    }
}

std::optional<QStringList> ChannelRules::choices(int row, int column) const
{
    const SharedLists& lists = data_.lists;
    // A spanned cell is resolved to the column that starts its span, so a merged cell offers its
    // first column's list.
    column = rows_.spanStart(row, column);
    if (column == ColType) return lists.ChanTypeList;
    // Past the type column, a hosted row offers only the thermometer's own parameters.
    if (const int p = rows_.hostPosition(row); p >= 0) return hostChoices(p, column);
    switch (column) {
    case ColCharacteristic: return characteristicChoices(row);
    case ColClass: return classChoices(row);
    case ColResistor: return lists.RefResistorList;
    case ColCurrent: return lists.MeasCurrentList;
    case ColCable: return lists.CableShortList;
    // nullopt marks a free-text column, which takesText relies on; the characteristic and class
    // columns instead return an empty list when the type has none.
    default: return std::nullopt;
    }
}

std::optional<QStringList> ChannelRules::hostChoices(int position, int column) const
{
    const SharedLists& lists = data_.lists;
    const int kind = data_.thermometers.at(position).kind;
    if (kind == KindResistance && column == ColResistor) return lists.RefResistorList;
    if (kind == KindResistance && column == ColCurrent) return lists.MeasCurrentList;
    if (kind == KindCurrentOutput && column == ColCable) return lists.CableShortList;
    return std::nullopt;
}

QStringList ChannelRules::characteristicChoices(int row) const
{
    const SharedLists& lists = data_.lists;
    const int t = rows_.typePosition(row);
    if (isResistance(t)) return lists.RTDNSHList;
    if (isThermocouple(t)) return lists.TCNSHList;
    if (t == SensorCurrent) return lists.CurrentNSHList;
    return {};
}

QStringList ChannelRules::classChoices(int row) const
{
    const SharedLists& lists = data_.lists;
    const int t = rows_.typePosition(row);
    if (isResistance(t)) return lists.RTDClassList;
    if (t == SensorCurrent) return lists.CurrentClassList;
    if (!isThermocouple(t)) return {};
    // The thermocouple class list depends on the characteristic currently shown in the same row;
    // for example, if it excludes class 1, a three-entry list offers entries 0 and 2.
    const int characteristic = SharedLists::indexOf(lists.TCNSHList, rows_.cell(row, ColCharacteristic));
    QStringList classes = lists.TCClassList;
    if (const int excluded = excludedClass(characteristic); excluded >= 0 && excluded < classes.size())
        classes.removeAt(excluded);
    return classes;
}

QString ChannelRules::currentChoice(int row, int column) const
{
    column = rows_.spanStart(row, column);
    // A hosted row's type cell is compared against the thermometer's name.
    if (const int p = rows_.hostPosition(row); p >= 0 && column == ColType) return data_.thermometers.at(p).name;
    return rows_.cell(row, column);
}

std::optional<CellChoice> ChannelRules::choice(int row, int column, const QString& entry) const
{
    if (!canEdit(row, column)) return std::nullopt;
    column = rows_.spanStart(row, column);
    const std::optional<QStringList> offered = choices(row, column);
    if (!offered) return std::nullopt;
    const int position = SharedLists::indexOf(*offered, entry);
    if (position < 0) return std::nullopt;
    // The chosen value is the list's own text at the matched position, not the entry as passed in.
    const QString& chosen = (*offered)[position];
    // A drop-down closed on the entry it opened on picked nothing.
    if (chosen == currentChoice(row, column)) return std::nullopt;
    return CellChoice{column, chosen};
}

ShownRow ChannelRules::chosenRow(int row, const CellChoice& choice) const
{
    ShownRow chosen = rows_.shown(row);
    // Type and characteristic choices also reset or adjust other cells; any other choice replaces
    // only its own cell.
    if (choice.column == ColType) {
        chooseType(row, chosen, choice.entry);
    } else if (chosen.host < 0 && choice.column == ColCharacteristic) {
        chooseCharacteristic(chosen.cells, choice.entry);
    } else {
        chosen.cells[static_cast<size_t>(choice.column)] = choice.entry;
    }
    return chosen;
}

void ChannelRules::chooseType(int row, ShownRow& chosen, const QString& entry) const
{
    const int i = SharedLists::indexOf(data_.lists.ChanTypeList, entry);
    // The thermometer's position is looked up by name, and an unknown name leaves the row as it
    // was shown.
    if (i >= kFirstHostEntry) {
        chooseHost(chosen, data_.thermometers.indexOf(entry));
        return;
    }
    ChannelRowCells& c = chosen.cells;
    chosen.host = -1;
    chosen.spans.clear();
    c[ColType] = entry;
    // Between three- and four-wire the rest of the row stays as it is.
    if (isResistance(i) && SharedLists::indexOf(data_.lists.RTDNSHList, c[ColCharacteristic]) >= 0) return;
    // Choosing no sensor blanks the cells from designation through cable.
    if (i == SensorNone) {
        fillCells(c, ColDesignation, ColCable, QString());
        return;
    }
    // Any other switch fills defaults, including a switch to a resistance type from a row whose
    // characteristic is not a resistance one.
    fillSensorDefaults(row, c, i);
}

void ChannelRules::chooseHost(ShownRow& chosen, int position) const
{
    if (position >= 0) rows_.showHost(chosen, position);
}

void ChannelRules::fillSensorDefaults(int row, ChannelRowCells& c, int type) const
{
    // Defaults come from the shown row merged over the stored channel, so values the operator
    // typed before the switch carry over.
    const Channel ch = setupOf(row);
    c[ColDesignation] = ch.designation.isEmpty() ? QStringLiteral("Demo %1").arg(row) : ch.designation;
    // For example, row 7 with an empty designation and serial gets "Demo 7" and "007".
    c[ColSerial] = ch.serial.isEmpty() ? QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')) : ch.serial;
    c[ColTmin] = range_limit::isEmpty(ch.tmin) ? QStringLiteral("0") : ch.tmin;
    c[ColTmax] = range_limit::isEmpty(ch.tmax) ? QStringLiteral("0") : ch.tmax;
    c[ColLength] = ch.length.isEmpty() ? QStringLiteral("0") : ch.length;
    // The shown cable is saved before the resistor..cable cells are cleared, so it can be handed
    // to cableEntry for a current sensor.
    const QString cable = c[ColCable];
    fillCells(c, ColResistor, ColCable, QString());
    fillGroupDefaults(ch, c, type, cable);
}

void ChannelRules::fillGroupDefaults(const Channel& ch, ChannelRowCells& c, int type, const QString& cable) const
{
    const SharedLists& lists = data_.lists;
    switch (type) {
    case SensorRtd3Wire:
    case SensorRtd4Wire:
        // A remembered index picks the entry, while an unset or out-of-range index falls back to
        // the list's first entry (entry 5 for the current).
        c[ColCharacteristic] = pick(lists.RTDNSHList, ch.rtdNsh, lists.RTDNSHList.first());
        c[ColClass] = pick(lists.RTDClassList, ch.rtdClass, lists.RTDClassList.first());
        c[ColResistor] = pick(lists.RefResistorList, ch.refResistor, lists.RefResistorList.first());
        c[ColCurrent] = pick(lists.MeasCurrentList, ch.measCurrent, lists.MeasCurrentList.value(5));
        break;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction: {
        c[ColCharacteristic] = pick(lists.TCNSHList, ch.tcNsh, lists.TCNSHList.first());
        const int excluded = excludedClass(SharedLists::indexOf(lists.TCNSHList, c[ColCharacteristic]));
        // A remembered thermocouple class is reused only when the new characteristic allows it.
        const bool remembered = ch.tcClass >= 0 && ch.tcClass < lists.TCClassList.size() && ch.tcClass != excluded;
        c[ColClass] = remembered ? lists.TCClassList[ch.tcClass] : allowedFirstClass(lists.TCClassList, excluded);
        break;
    }
    case SensorCurrent:
        c[ColCharacteristic] = pick(lists.CurrentNSHList, ch.curNsh, lists.CurrentNSHList.first());
        c[ColClass] = pick(lists.CurrentClassList, ch.curClass, lists.CurrentClassList.first());
        c[ColCable] = rows_.cableEntry(ch.cable, cable);
        break;
    default:
        // Voltage, and any other type reaching here, takes the first voltage characteristic and
        // has no class.
        c[ColCharacteristic] = lists.VoltageNSHList.first();
        c[ColClass].clear();
        break;
    }
}

void ChannelRules::chooseCharacteristic(ChannelRowCells& c, const QString& entry) const
{
    const SharedLists& lists = data_.lists;
    const int t = rows_.typeOf(c);
    if (isResistance(t)) {
        // For example, characteristic 11 gives resistor entry 2 and current entry 1, while an
        // entry missing from the list (-1) gives entries 1 and 3.
        const auto [resistor, current] = resistorAndCurrentFor(SharedLists::indexOf(lists.RTDNSHList, entry));
        c[ColResistor] = lists.RefResistorList[resistor];
        c[ColCurrent] = lists.MeasCurrentList[current];
    } else if (isThermocouple(t)) {
        const int excluded = excludedClass(SharedLists::indexOf(lists.TCNSHList, entry));
        // A class the new characteristic excludes is replaced by the first allowed class. When
        // every class is allowed (-1), a class cell not found in the list also compares equal and
        // gets entry 0.
        if (SharedLists::indexOf(lists.TCClassList, c[ColClass]) == excluded)
            c[ColClass] = allowedFirstClass(lists.TCClassList, excluded);
    }
    c[ColCharacteristic] = entry;
}

bool ChannelRules::takesText(int row, int column, const QString& text) const
{
    // Free text goes only to editable columns without a list, and only when it differs from the
    // shown cell.
    return canEdit(row, column) && !choices(row, column) && text != rows_.cell(row, column);
}

std::optional<QString> ChannelRules::textRefusal(int column, const QString& text)
{
    // Every column is checked by storedTextProblem first. Range limits must also fit the device
    // and parse as numbers, though an empty limit passes.
    if (auto problem = storedTextProblem(text)) return problem;
    if (column != ColTmin && column != ColTmax) return std::nullopt;
    if (range_limit::isBeyondDevice(text))
        return QStringLiteral(
                   "Граница диапазона \"%1\" слишком велика: прибор принимает числа не больше 1.7e38 "
                   "по модулю.")
            .arg(text);
    if (!range_limit::isEmpty(text) && !range_limit::valueOf(text))
        return QStringLiteral("Границы диапазона задаются числом: \"%1\" не число.").arg(text);
    return std::nullopt;
}

ShownRow ChannelRules::typedRow(int row, int column, const QString& text) const
{
    // This returns a modified copy; the stored channel changes only in take.
    ShownRow typed = rows_.shown(row);
    typed.cells[static_cast<size_t>(column)] = text;
    return typed;
}

bool ChannelRules::setHostParameter(int position, const CellChoice& choice)
{
    Thermometer& t = data_.thermometers.at(position);
    const SharedLists& lists = data_.lists;
    if (t.kind == KindResistance && choice.column == ColResistor) {
        // An entry missing from its list is stored as -1.
        t.refResistor = SharedLists::indexOf(lists.RefResistorList, choice.entry);
    } else if (t.kind == KindResistance && choice.column == ColCurrent) {
        t.measCurrent = SharedLists::indexOf(lists.MeasCurrentList, choice.entry);
    } else if (t.kind == KindCurrentOutput && choice.column == ColCable) {
        t.cable = cable_entry::numberOf(choice.entry);
    } else {
        return false;
    }
    // modified is set only when a parameter was stored; an unsupported column returns false and
    // leaves the thermometer unmarked.
    t.modified = true;
    return true;
}

void ChannelRules::take(int row, const ShownRow& shown)
{
    Channel& ch = channel(row);
    if (shown.host >= 0) {
        // The host name is rewritten only when the row now shows a different thermometer from the
        // one stored; the sensor type is cleared either way.
        if (rows_.hostPosition(row) != shown.host) ch.hostName = data_.thermometers.at(shown.host).name;
        ch.sensorType = SensorNone;
        return;
    }
    // A thermometer let go leaves the resistor, current and cable it was measured with to the channel.
    if (rows_.hostPosition(row) >= 0) ch = setupOf(row);
    // Because setupOf reads the row while it is still hosted, the channel takes the thermometer's
    // resistor, current and cable before the new cells are applied.
    ch.hostName.clear();
    takeSensor(ch, shown.cells);
}

Channel ChannelRules::setupOf(int row) const
{
    // Works on a copy, so the stored channel is not changed.
    Channel setup = channel(row);
    const ShownRow shown = rows_.shown(row);
    if (shown.host >= 0) {
        takeHostParameters(setup, shown);
    } else {
        setup.hostName.clear();
        takeSensor(setup, shown.cells);
    }
    return setup;
}

void ChannelRules::takeHostParameters(Channel& ch, const ShownRow& shown) const
{
    const Thermometer& t = data_.thermometers.at(shown.host);
    ch.sensorType = SensorNone;
    // Only a resistance thermometer is measured through a reference resistor and current.
    const bool resistance = t.kind == KindResistance;
    // Other thermometer kinds leave the resistor and current at -1.
    ch.refResistor = resistance ? t.refResistor : -1;
    ch.measCurrent = resistance ? t.measCurrent : -1;
    // A cable chosen in the row went to the thermometer; one the list does not offer stays its own.
    ch.cable = t.cable;
}

void ChannelRules::takeSensor(Channel& ch, const ChannelRowCells& c) const
{
    const int t = rows_.typeOf(c);
    // A type position beyond the sensor types is stored as no sensor.
    ch.sensorType = t <= SensorVoltage ? t : SensorNone;
    // A row without a sensor hides designation and serial; the channel keeps what the operator
    // typed for the next type chosen.
    if (ch.sensorType == SensorNone) return;
    ch.designation = c[ColDesignation];
    ch.serial = c[ColSerial];
    ch.tmin = c[ColTmin];
    ch.tmax = c[ColTmax];
    ch.length = c[ColLength];
    takeGroup(ch, c);
}

void ChannelRules::takeGroup(Channel& ch, const ChannelRowCells& c) const
{
    const SharedLists& lists = data_.lists;
    switch (ch.sensorType) {
    case SensorRtd3Wire:
    case SensorRtd4Wire:
        // Each group keeps its own remembered indexes alongside the shared nshIndex and
        // classIndex, so fillGroupDefaults can restore them when the operator switches back to
        // that group.
        ch.rtdNsh = ch.nshIndex = SharedLists::indexOf(lists.RTDNSHList, c[ColCharacteristic]);
        ch.rtdClass = ch.classIndex = SharedLists::indexOf(lists.RTDClassList, c[ColClass]);
        ch.refResistor = SharedLists::indexOf(lists.RefResistorList, c[ColResistor]);
        ch.measCurrent = SharedLists::indexOf(lists.MeasCurrentList, c[ColCurrent]);
        break;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction:
        ch.tcNsh = ch.nshIndex = SharedLists::indexOf(lists.TCNSHList, c[ColCharacteristic]);
        ch.tcClass = ch.classIndex = SharedLists::indexOf(lists.TCClassList, c[ColClass]);
        break;
    case SensorCurrent:
        ch.curNsh = ch.nshIndex = SharedLists::indexOf(lists.CurrentNSHList, c[ColCharacteristic]);
        ch.curClass = ch.classIndex = SharedLists::indexOf(lists.CurrentClassList, c[ColClass]);
        // A cable the list does not offer shows no entry; only another entry is a new cable.
        if (c[ColCable] != rows_.offeredCable(ch.cable)) ch.cable = cable_entry::numberOf(c[ColCable]);
        break;
    // Voltage, and any other type, stores only the characteristic; its class indexes are left as
    // they were.
    default: ch.voltNsh = ch.nshIndex = SharedLists::indexOf(lists.VoltageNSHList, c[ColCharacteristic]); break;
    }
}

}  // namespace workstation
