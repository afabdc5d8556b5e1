/*
 * Exposes the channels in ChannelData as a Qt table model, with one row per channel and the twelve
 * columns named in kChannelHeaders. Display text comes from cell(). Choices, validation and the
 * applying of edits come from rules_, and rows_ tells which library thermometer a row is bound to.
 * Every mutation goes through change(): it records channelString before the edit, runs the edit,
 * and then changed() repaints the row. Only when the string differs does it clear the row's
 * figures and notify the listeners with the cause. A parameter chosen on a bound row is written to
 * the thermometer, and every row bound to it is updated.
 */
#include "core/channels/channel_table.h"

#include "core/channels/channel_number.h"

namespace workstation {

// Headers are in column order; headerData uses value(), so a section past the end gets an empty
// string.
const QStringList kChannelHeaders = {
    QStringLiteral("Кан."),  QStringLiteral("Тип ТП"),      QStringLiteral("Обознач."), QStringLiteral("Зав. №"),
    QStringLiteral("НСХ"),   QStringLiteral("Класс доп."),  QStringLiteral("Тmin"),     QStringLiteral("Tmax"),
    QStringLiteral("Длина"), QStringLiteral("Опор. сопр."), QStringLiteral("Ток"),      QStringLiteral("Кабель"),
};

ChannelTable::ChannelTable(const ChannelData& data, QObject* parent)
    : QAbstractTableModel(parent), data_(data), rows_(data), rules_(data)
{
}

int ChannelTable::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : kChannelCount;
}

int ChannelTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kChannelColumnCount;
}

QVariant ChannelTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Model rows start at 0, while the methods here take channel numbers as the loops use them,
    // from 1 up to kChannelCount.
    const int row = channelNo(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return cell(row, column);
    // EditRole gives the current choice. kChoicesRole gives the list offered for the cell, or an
    // empty variant for a free-text cell.
    case Qt::EditRole: return rules_.currentChoice(row, column);
    case kChoicesRole:
        if (const auto offered = rules_.choices(row, column)) return *offered;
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
    // The number column can be enabled but is never selectable or editable.
    if (index.column() == ColNumber) return Qt::ItemIsEnabled;
    const Qt::ItemFlags viewable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return canEdit(channelNo(index.row()), index.column()) ? viewable | Qt::ItemIsEditable : viewable;
}

bool ChannelTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int row = channelNo(index.row());
    // A cell that offers choices always reports success, even when choose finds no match for the
    // entry and changes nothing.
    if (rules_.choices(row, index.column())) {
        choose(row, index.column(), value.toString());
        return true;
    }
    // Free text that is refused emits textRefused with the reason and returns false.
    const OpResult result = commitText(row, index.column(), value.toString());
    if (!result) emit textRefused(result.error);
    return result.ok;
}

Channel& ChannelTable::channel(int row)
{
    return data_.channels.at(channelIndex(row));
}

const Channel& ChannelTable::channel(int row) const
{
    return data_.channels.at(channelIndex(row));
}

void ChannelTable::choose(int row, int column, const QString& entry)
{
    const std::optional<CellChoice> choice = rules_.choice(row, column, entry);
    // An entry that matches no choice leaves the row untouched.
    if (!choice) return;
    change(row, ChangeCause::CellEdit, [&] {
        // When the row is bound to a thermometer, any choice except the type column goes to the
        // thermometer, so all rows bound to it share the choice. The type choice stays with this
        // row.
        if (const int p = rows_.hostPosition(row); p >= 0 && choice->column != ColType)
            shareHostParameter(row, *choice, p);
        rules_.take(row, rules_.chosenRow(row, *choice));
    });
}

// The strings of the other bound rows are recorded before the thermometer changes, so that
// changed() can notify just those that differ afterwards. If setHostParameter refuses, nothing is
// notified and the listener is not called. The edited row itself is handled by the enclosing
// change().
void ChannelTable::shareHostParameter(int row, const CellChoice& choice, int position)
{
    std::vector<std::pair<int, QString>> others;
    for (int other = 1; other <= kChannelCount; ++other) {
        if (other != row && rows_.hostPosition(other) == position) others.emplace_back(other, channelString(other));
    }
    if (!rules_.setHostParameter(position, choice)) return;
    for (const auto& [other, before] : others)
        changed(other, ChangeCause::CellEdit, before);
    if (thermometerListener_) thermometerListener_(position);
}

OpResult ChannelTable::commitText(int row, int column, const QString& text)
{
    // Text that takesText declines is a no-op and reports success.
    if (!rules_.takesText(row, column, text)) return OpResult::success();
    if (const auto refusal = ChannelRules::textRefusal(column, text)) return OpResult::failure(*refusal);
    settle(row, rules_.typedRow(row, column, text), ChangeCause::CellEdit);
    return OpResult::success();
}

// Writes the range directly and repaints, skipping change(): no figures are cleared and no
// listener is told.
void ChannelTable::setRange(int row, const QString& tmin, const QString& tmax)
{
    Channel& ch = channel(row);
    ch.tmin = tmin;
    ch.tmax = tmax;
    rowsChanged(row, row);
}

void ChannelTable::listsChanged()
{
    // Shared lists feed every displayed cell, so every row is repainted.
    rowsChanged(1, kChannelCount);
}

QString ChannelTable::channelString(int row) const
{
    // A bound row reports its setupOf string. An unbound row reports a copy whose host name is
    // cleared if unknown, so the stored channel is left unchanged.
    if (rows_.hostPosition(row) >= 0) return setupOf(row).toString();
    Channel own = channel(row);
    dropMissingHost(own);
    return own.toString();
}

void ChannelTable::replaceChannel(int row, const QString& text)
{
    // The cause is Command. The missing host is dropped after loading, so a stored name absent
    // from the library is not kept.
    change(row, ChangeCause::Command, [&] {
        channel(row).loadFromString(text);
        dropMissingHost(channel(row));
    });
}

void ChannelTable::dropMissingHost(Channel& ch) const
{
    // indexOf ignores case, so "t1" keeps a host named "T1".
    if (data_.thermometers.indexOf(ch.hostName) < 0) ch.hostName.clear();
}

void ChannelTable::resetAll()
{
    // Each row is reset separately, so each changed row notifies on its own.
    for (int row = 1; row <= kChannelCount; ++row)
        replaceChannel(row, kDefaultChannelString);
}

bool ChannelTable::menuAllowed() const
{
    return !data_.run.running();
}

void ChannelTable::copyChannel(int row)
{
    // Copying is allowed during a run; pasting and clearing check menuAllowed.
    clipboard_ = setupOf(row).toString();
}

void ChannelTable::pasteChannel(int row)
{
    if (menuAllowed() && canPaste()) replaceChannel(row, clipboard_);
}

bool ChannelTable::canClear(int row) const
{
    // Compares the displayed type text with the name for SensorNone.
    return cell(row, ColType) != kSensorTypeNames[SensorNone];
}

void ChannelTable::clearChannel(int row)
{
    if (menuAllowed()) replaceChannel(row, kDefaultChannelString);
}

// Matching ignores case; resetHostsExactly below needs an exact match. Both skip rows with no
// host.
void ChannelTable::resetHostsOf(const QString& name)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        const Channel& ch = channel(row);
        if (ch.hostName.isEmpty() || ch.hostName.compare(name, Qt::CaseInsensitive) != 0) continue;
        replaceChannel(row, kDefaultChannelString);
    }
}

void ChannelTable::resetHostsExactly(const QString& name)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        if (!channel(row).hostName.isEmpty() && channel(row).hostName == name)
            replaceChannel(row, kDefaultChannelString);
    }
}

void ChannelTable::thermometerChanged(int position)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        // Only repaints; the rows' figures and listeners are not touched.
        if (rows_.hostPosition(row) == position) rowsChanged(row, row);
    }
}

void ChannelTable::change(int row, ChangeCause cause, const std::function<void()>& edit)
{
    // The snapshot must come before the edit, or changed() could never see a difference.
    const QString before = channelString(row);
    edit();
    changed(row, cause, before);
}

void ChannelTable::changed(int row, ChangeCause cause, const QString& before)
{
    // Repaints even when nothing changed. Figures are cleared before the listeners run, so they
    // see the row without them.
    rowsChanged(row, row);
    if (channelString(row) == before) return;
    forgetFigures(row);
    notify(row, cause);
}

void ChannelTable::forgetFigures(int row)
{
    channel(row).clearFigures();
}

void ChannelTable::settle(int row, const ShownRow& shown, ChangeCause cause)
{
    change(row, cause, [&] { rules_.take(row, shown); });
}

void ChannelTable::notify(int row, ChangeCause cause)
{
    for (const ChangeListener& listener : changeListeners_)
        listener(row, cause);
}

void ChannelTable::rowsChanged(int first, int last)
{
    // Covers every column of rows first through last, converted to model rows.
    emit dataChanged(index(channelIndex(first), 0), index(channelIndex(last), kChannelColumnCount - 1));
}

}  // namespace workstation
