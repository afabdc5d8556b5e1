#include "core/channels/channel_table.h"

#include "core/channels/stored_text.h"
#include "core/program/program_ini.h"
#include "core/program/program_state.h"
#include "core/text/ini_document.h"
#include "core/text/text_helpers.h"

namespace workstation {

const QStringList kChannelHeaders = {
    QStringLiteral("Кан."),  QStringLiteral("Тип ТП"),      QStringLiteral("Обознач."), QStringLiteral("Зав. №"),
    QStringLiteral("НСХ"),   QStringLiteral("Класс доп."),  QStringLiteral("Тmin"),     QStringLiteral("Tmax"),
    QStringLiteral("Длина"), QStringLiteral("Опор. сопр."), QStringLiteral("Ток"),      QStringLiteral("Кабель"),
};

namespace {

const QString kChannelKey = QStringLiteral("Chan");
const QString kCablePrefix = QStringLiteral("каб. ");
constexpr int kCableNumberOffset = 5;  // the number follows "каб. "
constexpr int kFirstHostEntry = SensorVoltage + 1;

int positionIn(const QStringList& list, const QString& text)
{
    return SharedLists::indexOf(list, text);
}

void put(QString& cell, const QStringList& list, int position)
{
    if (position >= 0 && position < list.size()) cell = list[position];
}

QString pick(const QStringList& list, int position, const QString& fallback)
{
    return position >= 0 && position < list.size() ? list[position] : fallback;
}

void fill(std::array<QString, kChannelColumnCount>& cells, int first, int last, const QString& text)
{
    for (int c = first; c <= last; ++c)
        cells[static_cast<size_t>(c)] = text;
}

// The class a thermocouple characteristic does not allow, -1 when it allows every class.
int excludedClass(int characteristic)
{
    if (characteristic < 0 || characteristic >= static_cast<int>(kTcClassExclusions.size())) return -1;
    return static_cast<int8_t>(kTcClassExclusions[static_cast<size_t>(characteristic)]);
}

QString allowedFirstClass(const QStringList& classes, int excluded)
{
    return classes.value(excluded != 0 ? 0 : 1);
}

// Reference resistor and measuring current that suit a resistance characteristic.
std::pair<int, int> resistorAndCurrentFor(int characteristic)
{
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

}  // namespace

ChannelTable::ChannelTable(ProgramState& state, QObject* parent) : QAbstractTableModel(parent), state_(state)
{
}

int ChannelTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kChannelCount;
}

int ChannelTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kChannelColumnCount;
}

QVariant ChannelTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = index.row() + 1;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return cell(row, column);
    case Qt::EditRole: return currentChoice(row, column);
    case kChoicesRole:
        if (const auto offered = choices(row, column)) return *offered;
        return {};
    case Qt::TextAlignmentRole: return column == ColType ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default: return {};
    }
}

QVariant ChannelTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return kChannelHeaders.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ChannelTable::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == ColNumber) return Qt::ItemIsEnabled;
    const Qt::ItemFlags viewable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return canEdit(index.row() + 1, index.column()) ? viewable | Qt::ItemIsEditable : viewable;
}

bool ChannelTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = index.row() + 1;
    if (choices(row, index.column())) {
        choose(row, index.column(), value.toString());
        return true;
    }
    const OpResult result = commitText(row, index.column(), value.toString());
    if (!result) emit textRefused(result.error);
    return result.ok;
}

Channel& ChannelTable::channel(int row)
{
    return state_.channels.at(offset(row));
}

const Channel& ChannelTable::channel(int row) const
{
    return state_.channels.at(offset(row));
}

QString ChannelTable::cell(int row, int column) const
{
    return shown(row).cells.at(static_cast<size_t>(column));
}

int ChannelTable::spanStart(int row, int column) const
{
    for (const CellSpan& span : spans(row)) {
        if (column >= span.start && column < span.start + span.count) return span.start;
    }
    return column;
}

int ChannelTable::hostPosition(int row) const
{
    const QString& host = channel(row).hostName;
    return host.isEmpty() ? -1 : state_.thermometers.indexOf(host);
}

int ChannelTable::typePosition(int row) const
{
    return typeOf(shown(row).cells);
}

int ChannelTable::typeOf(const Row& cells) const
{
    const int t = positionIn(state_.lists.ChanTypeList, cells[ColType]);
    return t < 0 ? SensorNone : t;
}

QString ChannelTable::cableEntry(const QString& cable, bool emptyWhenNone, const QString& unchanged) const
{
    const QStringList& cables = state_.lists.CableShortList;
    const int position = positionIn(cables, kCablePrefix + cable);
    if (position >= 0) return cables[position];
    if (!cables.isEmpty()) return cables.first();
    return emptyWhenNone ? QString() : unchanged;
}

QString ChannelTable::offeredCable(const QString& cable) const
{
    const QStringList& cables = state_.lists.CableShortList;
    const int position = positionIn(cables, kCablePrefix + cable);
    return position >= 0 ? cables[position] : QString();
}

bool ChannelTable::canEdit(int row, int column) const
{
    if (state_.measurementRunning || row < 1 || row > kChannelCount || column < ColType || column > ColCable)
        return false;
    if (const int p = hostPosition(row); p >= 0) {
        return !(state_.thermometers.at(p).kind == KindResistance && column == ColCable);
    }
    const int t = typePosition(row);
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
    case ColCurrent: return t == SensorRtd3Wire || t == SensorRtd4Wire;
    default: return t == SensorCurrent;
    }
}

QStringList ChannelTable::classChoices(int row) const
{
    const SharedLists& lists = state_.lists;
    const int t = typePosition(row);
    if (t == SensorRtd3Wire || t == SensorRtd4Wire) return lists.RTDClassList;
    if (t == SensorCurrent) return lists.CurrentClassList;
    if (t != SensorThermocouple && t != SensorThermocoupleNoJunction) return {};
    const int characteristic = positionIn(lists.TCNSHList, cell(row, ColCharacteristic));
    QStringList classes = lists.TCClassList;
    if (const int excluded = excludedClass(characteristic); excluded >= 0 && excluded < classes.size())
        classes.removeAt(excluded);
    return classes;
}

std::optional<QStringList> ChannelTable::choices(int row, int column) const
{
    const SharedLists& lists = state_.lists;
    column = spanStart(row, column);
    if (column == ColType) return lists.ChanTypeList;
    if (const int p = hostPosition(row); p >= 0) {
        const int kind = state_.thermometers.at(p).kind;
        if (kind == KindResistance && column == ColResistor) return lists.RefResistorList;
        if (kind == KindResistance && column == ColCurrent) return lists.MeasCurrentList;
        if (kind == KindCurrentOutput && column == ColCable) return lists.CableShortList;
        return std::nullopt;
    }
    switch (column) {
    case ColCharacteristic: {
        const int t = typePosition(row);
        if (t == SensorRtd3Wire || t == SensorRtd4Wire) return lists.RTDNSHList;
        if (t == SensorThermocouple || t == SensorThermocoupleNoJunction) return lists.TCNSHList;
        if (t == SensorCurrent) return lists.CurrentNSHList;
        return QStringList();
    }
    case ColClass: return classChoices(row);
    case ColResistor: return lists.RefResistorList;
    case ColCurrent: return lists.MeasCurrentList;
    case ColCable: return lists.CableShortList;
    default: return std::nullopt;
    }
}

QString ChannelTable::currentChoice(int row, int column) const
{
    column = spanStart(row, column);
    if (const int p = hostPosition(row); p >= 0 && column == ColType) return state_.thermometers.at(p).name;
    return cell(row, column);
}

void ChannelTable::choose(int row, int column, const QString& entry)
{
    if (!canEdit(row, column)) return;
    column = spanStart(row, column);
    const std::optional<QStringList> offered = choices(row, column);
    if (!offered || positionIn(*offered, entry) < 0) return;
    const QString chosen = (*offered)[positionIn(*offered, entry)];
    // A drop-down closed on the entry it opened on picked nothing.
    if (chosen == currentChoice(row, column)) return;
    change(row, ChangeCause::CellEdit, [&] {
        Row cells = shown(row).cells;
        if (column == ColType) {
            chooseType(row, cells, chosen);
        } else if (const int p = hostPosition(row); p >= 0) {
            chooseHostParameter(row, cells, column, chosen, p);
        } else if (column == ColCharacteristic) {
            chooseCharacteristic(cells, chosen);
        } else {
            cells[static_cast<size_t>(column)] = chosen;
        }
        take(row, cells);
    });
}

void ChannelTable::chooseType(int row, Row& c, const QString& entry)
{
    const int i = positionIn(state_.lists.ChanTypeList, entry);
    if (i >= kFirstHostEntry) {
        chooseHost(row, c, state_.thermometers.indexOf(entry));
        return;
    }
    Channel& ch = channel(row);
    c[ColType] = entry;
    ch.hostName.clear();
    // Between three- and four-wire the rest of the row stays as it is.
    if ((i == SensorRtd3Wire || i == SensorRtd4Wire) && positionIn(state_.lists.RTDNSHList, c[ColCharacteristic]) >= 0)
        return;
    if (i == SensorNone) {
        fill(c, ColDesignation, ColCable, QString());
        return;
    }
    fillSensorDefaults(row, c, i);
}

void ChannelTable::fillSensorDefaults(int row, Row& c, int type)
{
    const SharedLists& lists = state_.lists;
    const Channel& ch = channel(row);
    c[ColDesignation] = ch.designation.isEmpty() ? QStringLiteral("Demo %1").arg(row) : ch.designation;
    c[ColSerial] = ch.serial.isEmpty() ? QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')) : ch.serial;
    c[ColTmin] = ch.tmin.isEmpty() ? QStringLiteral("0") : ch.tmin;
    c[ColTmax] = ch.tmax.isEmpty() ? QStringLiteral("0") : ch.tmax;
    c[ColLength] = ch.length.isEmpty() ? QStringLiteral("0") : ch.length;
    const QString cable = c[ColCable];
    fill(c, ColResistor, ColCable, QString());
    switch (type) {
    case SensorRtd3Wire:
    case SensorRtd4Wire:
        c[ColCharacteristic] = pick(lists.RTDNSHList, ch.rtdNsh, lists.RTDNSHList.first());
        c[ColClass] = pick(lists.RTDClassList, ch.rtdClass, lists.RTDClassList.first());
        c[ColResistor] = pick(lists.RefResistorList, ch.refResistor, lists.RefResistorList.first());
        c[ColCurrent] = pick(lists.MeasCurrentList, ch.measCurrent, lists.MeasCurrentList.value(5));
        break;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction: {
        c[ColCharacteristic] = pick(lists.TCNSHList, ch.tcNsh, lists.TCNSHList.first());
        const int excluded = excludedClass(positionIn(lists.TCNSHList, c[ColCharacteristic]));
        const bool remembered = ch.tcClass >= 0 && ch.tcClass < lists.TCClassList.size() && ch.tcClass != excluded;
        c[ColClass] = remembered ? lists.TCClassList[ch.tcClass] : allowedFirstClass(lists.TCClassList, excluded);
        break;
    }
    case SensorCurrent:
        c[ColCharacteristic] = pick(lists.CurrentNSHList, ch.curNsh, lists.CurrentNSHList.first());
        c[ColClass] = pick(lists.CurrentClassList, ch.curClass, lists.CurrentClassList.first());
        c[ColCable] = cableEntry(ch.cable, false, cable);
        break;
    default:
        c[ColCharacteristic] = lists.VoltageNSHList.first();
        c[ColClass].clear();
        break;
    }
}

void ChannelTable::chooseHost(int row, Row& c, int position)
{
    if (position < 0) return;
    const Thermometer& t = state_.thermometers.at(position);
    channel(row).hostName = t.name;
    ShownRow host{c, {}};
    showHost(host, position, t.refResistor, t.measCurrent, t.cable);
    c = host.cells;
}

void ChannelTable::chooseCharacteristic(Row& c, const QString& entry)
{
    const SharedLists& lists = state_.lists;
    const int t = typeOf(c);
    if (t == SensorRtd3Wire || t == SensorRtd4Wire) {
        const auto [resistor, current] = resistorAndCurrentFor(positionIn(lists.RTDNSHList, entry));
        c[ColResistor] = lists.RefResistorList[resistor];
        c[ColCurrent] = lists.MeasCurrentList[current];
    } else if (t == SensorThermocouple || t == SensorThermocoupleNoJunction) {
        const int excluded = excludedClass(positionIn(lists.TCNSHList, entry));
        if (positionIn(lists.TCClassList, c[ColClass]) == excluded)
            c[ColClass] = allowedFirstClass(lists.TCClassList, excluded);
    }
    c[ColCharacteristic] = entry;
}

void ChannelTable::chooseHostParameter(int row, Row& c, int column, const QString& entry, int position)
{
    Thermometer& t = state_.thermometers.at(position);
    const SharedLists& lists = state_.lists;
    if (t.kind == KindResistance && column == ColResistor) {
        t.refResistor = positionIn(lists.RefResistorList, entry);
    } else if (t.kind == KindResistance && column == ColCurrent) {
        t.measCurrent = positionIn(lists.MeasCurrentList, entry);
    } else if (t.kind == KindCurrentOutput && column == ColCable) {
        t.cable = entry.mid(kCableNumberOffset, 2);
    } else {
        return;
    }
    t.modified = true;
    c[static_cast<size_t>(column)] = entry;
    for (int other = 1; other <= kChannelCount; ++other) {
        if (other == row || channel(other).hostName != t.name) continue;
        Row hosting = shown(other).cells;
        hosting[static_cast<size_t>(column)] = entry;
        settle(other, hosting, ChangeCause::CellEdit);
    }
    if (thermometerListener_) thermometerListener_(position);
}

OpResult ChannelTable::commitText(int row, int column, const QString& text)
{
    if (!canEdit(row, column) || choices(row, column)) return OpResult::success();
    // Leaving a cell without typing is no edit.
    if (text == cell(row, column)) return OpResult::success();
    if (const auto problem = storedTextProblem(text)) return OpResult::failure(*problem);
    if ((column == ColTmin || column == ColTmax) && !text.trimmed().isEmpty() && !parseOperatorNumber(text))
        return OpResult::failure(QStringLiteral("Границы диапазона задаются числом: \"%1\" не число.").arg(text));
    Row cells = shown(row).cells;
    cells[static_cast<size_t>(column)] = text;
    settle(row, cells, ChangeCause::CellEdit);
    return OpResult::success();
}

void ChannelTable::take(int row, const Row& c)
{
    const SharedLists& lists = state_.lists;
    Channel& ch = channel(row);
    if (const int p = hostPosition(row); p >= 0) {
        ch.sensorType = SensorNone;
        const int kind = state_.thermometers.at(p).kind;
        ch.refResistor = kind == KindResistance ? positionIn(lists.RefResistorList, c[ColResistor]) : -1;
        ch.measCurrent = kind == KindResistance ? positionIn(lists.MeasCurrentList, c[ColCurrent]) : -1;
        if (kind == KindCurrentOutput) ch.cable = c[ColCable].mid(kCableNumberOffset);
        return;
    }
    const int t = typeOf(c);
    ch.sensorType = t <= SensorVoltage ? t : SensorNone;
    ch.hostName.clear();
    // A row without a sensor hides designation and serial; the channel keeps what the operator
    // typed for the next type chosen.
    if (ch.sensorType == SensorNone) return;
    ch.designation = c[ColDesignation];
    ch.serial = c[ColSerial];
    ch.tmin = c[ColTmin];
    ch.tmax = c[ColTmax];
    ch.length = c[ColLength];
    switch (ch.sensorType) {
    case SensorRtd3Wire:
    case SensorRtd4Wire:
        ch.rtdNsh = ch.nshIndex = positionIn(lists.RTDNSHList, c[ColCharacteristic]);
        ch.rtdClass = ch.classIndex = positionIn(lists.RTDClassList, c[ColClass]);
        ch.refResistor = positionIn(lists.RefResistorList, c[ColResistor]);
        ch.measCurrent = positionIn(lists.MeasCurrentList, c[ColCurrent]);
        break;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction:
        ch.tcNsh = ch.nshIndex = positionIn(lists.TCNSHList, c[ColCharacteristic]);
        ch.tcClass = ch.classIndex = positionIn(lists.TCClassList, c[ColClass]);
        break;
    case SensorCurrent:
        ch.curNsh = ch.nshIndex = positionIn(lists.CurrentNSHList, c[ColCharacteristic]);
        ch.curClass = ch.classIndex = positionIn(lists.CurrentClassList, c[ColClass]);
        // A cable the list does not offer shows no entry; only another entry is a new cable.
        if (c[ColCable] != offeredCable(ch.cable)) ch.cable = c[ColCable].mid(kCableNumberOffset, 2);
        break;
    default: ch.voltNsh = ch.nshIndex = positionIn(lists.VoltageNSHList, c[ColCharacteristic]); break;
    }
}

void ChannelTable::resolveRow(int row)
{
    take(row, shown(row).cells);
}

void ChannelTable::resolveAll()
{
    for (int row = 1; row <= kChannelCount; ++row)
        resolveRow(row);
}

ChannelTable::ShownRow ChannelTable::shown(int row) const
{
    ShownRow s;
    s.cells[ColNumber] = QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    const Channel& ch = channel(row);
    if (const int p = hostPosition(row); p >= 0) {
        showHost(s, p, ch.refResistor, ch.measCurrent, ch.cable);
    } else {
        showSensor(s.cells, ch);
    }
    return s;
}

void ChannelTable::showHost(ShownRow& s, int position, int refResistor, int measCurrent, const QString& cable) const
{
    const SharedLists& lists = state_.lists;
    const Thermometer& t = state_.thermometers.at(position);
    Row& c = s.cells;
    switch (t.kind) {
    case KindResistance:
        fill(c, ColType, ColLength, t.name);
        put(c[ColResistor], lists.RefResistorList, refResistor);
        put(c[ColCurrent], lists.MeasCurrentList, measCurrent);
        c[ColCable].clear();
        break;
    case KindThermocouple: fill(c, ColType, ColCable, t.name); break;
    default:
        fill(c, ColType, ColCurrent, t.name);
        c[ColCable] = cableEntry(cable, true, QString());
        break;
    }
    s.spans = equalNeighbours(c);
    c[ColType] = t.name + QStringLiteral(" (") + kTermKindNames.value(t.kind) + QLatin1Char(')');
}

void ChannelTable::showSensor(Row& c, const Channel& ch) const
{
    const SharedLists& lists = state_.lists;
    const int type = ch.sensorType >= 0 && ch.sensorType < lists.ChanTypeList.size() ? ch.sensorType : SensorNone;
    c[ColType] = lists.ChanTypeList[type];
    c[ColDesignation] = ch.designation;
    c[ColSerial] = ch.serial;
    switch (type) {
    case SensorNone: fill(c, ColDesignation, ColCable, QString()); return;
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
    default: put(c[ColCharacteristic], lists.VoltageNSHList, ch.nshIndex); break;
    }
    c[ColTmin] = ch.tmin;
    c[ColTmax] = ch.tmax;
    c[ColLength] = ch.length;
}

QList<CellSpan> ChannelTable::equalNeighbours(const Row& c)
{
    QList<CellSpan> spans;
    for (int start = ColType; start <= ColCable;) {
        int end = start + 1;
        while (end <= ColCable && c[static_cast<size_t>(end)] == c[static_cast<size_t>(start)])
            ++end;
        if (end - start > 1) spans.append({start, end - start});
        start = end;
    }
    return spans;
}

void ChannelTable::setRange(int row, const QString& tmin, const QString& tmax)
{
    Channel& ch = channel(row);
    ch.tmin = tmin;
    ch.tmax = tmax;
    rowsChanged(row, row);
}

void ChannelTable::listsChanged()
{
    rowsChanged(1, kChannelCount);
}

void ChannelTable::resetAll()
{
    for (int row = 1; row <= kChannelCount; ++row)
        replaceChannel(row, kDefaultChannelString, ChangeCause::Command);
}

bool ChannelTable::menuAllowed() const
{
    return !state_.measurementRunning;
}

void ChannelTable::copyChannel(int row)
{
    resolveRow(row);
    clipboard_ = channel(row).toString();
}

void ChannelTable::pasteChannel(int row)
{
    if (menuAllowed() && canPaste()) replaceChannel(row, clipboard_, ChangeCause::Command);
}

bool ChannelTable::canClear(int row) const
{
    return cell(row, ColType) != kSensorTypeNames[SensorNone];
}

void ChannelTable::clearChannel(int row)
{
    if (menuAllowed()) replaceChannel(row, kDefaultChannelString, ChangeCause::Command);
}

void ChannelTable::resetHostsOf(const QString& name)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        Channel& ch = channel(row);
        if (ch.hostName.isEmpty() || ch.hostName.compare(name, Qt::CaseInsensitive) != 0) continue;
        replaceChannel(row, kDefaultChannelString, ChangeCause::Command);
    }
}

void ChannelTable::resetHostsExactly(const QString& name)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        if (!channel(row).hostName.isEmpty() && channel(row).hostName == name)
            replaceChannel(row, kDefaultChannelString, ChangeCause::Command);
    }
}

void ChannelTable::pushThermometer(int position)
{
    const Thermometer& t = state_.thermometers.at(position);
    for (int row = 1; row <= kChannelCount; ++row) {
        Channel& ch = channel(row);
        if (ch.hostName.isEmpty() || ch.hostName != t.name) continue;
        ch.refResistor = t.refResistor;
        ch.measCurrent = t.measCurrent;
        ch.cable = t.cable;
        rowsChanged(row, row);
    }
}

void ChannelTable::pushAllThermometers()
{
    for (int p = 0; p < state_.thermometers.count(); ++p)
        pushThermometer(p);
}

void ChannelTable::change(int row, ChangeCause cause, const std::function<void()>& edit)
{
    const QString before = channel(row).toString();
    edit();
    rowsChanged(row, row);
    if (channel(row).toString() == before) return;
    forgetFigures(row);
    notify(row, cause);
}

void ChannelTable::forgetFigures(int row)
{
    channel(row).clearFigures();
}

void ChannelTable::settle(int row, const Row& cells, ChangeCause cause)
{
    change(row, cause, [&] { take(row, cells); });
}

void ChannelTable::replaceChannel(int row, const QString& text, ChangeCause cause)
{
    change(row, cause, [&] { channel(row).loadFromString(text); });
}

void ChannelTable::notify(int row, ChangeCause cause)
{
    for (const ChangeListener& listener : changeListeners_)
        listener(row, cause);
}

void ChannelTable::rowsChanged(int first, int last)
{
    emit dataChanged(index(first - 1, 0), index(last - 1, kChannelColumnCount - 1));
}

OpResult ChannelTable::save(IniDocument& file)
{
    IniEntries entries;
    for (int row = 1; row <= kChannelCount; ++row)
        entries.append({kChannelKey + QString::number(row), channel(row).toString()});
    return file.replaceSection(ini_sections::kChannels, entries);
}

void ChannelTable::load(const IniDocument& file)
{
    for (int row = 1; row <= kChannelCount; ++row)
        replaceChannel(row, file.readText(ini_sections::kChannels, kChannelKey + QString::number(row)),
                       ChangeCause::Command);
}

}  // namespace workstation
