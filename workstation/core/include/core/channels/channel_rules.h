#pragma once
// The rules of the channel table's cells: which cell the operator may change now, what its
// drop-down list offers, which typed texts a channel can keep, and the row a choice leaves behind,
// with the defaults a new type or characteristic brings. A row is read back into its channel here.
#include <QString>
#include <QStringList>

#include <optional>

#include "core/channels/channel.h"
#include "core/channels/shown_channel_rows.h"
#include "core/measurement/run_record.h"

namespace workstation {

struct Channel;

// An entry of a cell's drop-down list, for the first column of a merged cell.
struct CellChoice {
    int column = ColType;
    QString entry;
};

class ChannelRules {
public:
    explicit ChannelRules(const ChannelData& data) : data_(data), rows_(data) {}

    bool canEdit(int row, int column) const;
    // The entries of the drop-down list of a cell, or nothing for a text editor.
    std::optional<QStringList> choices(int row, int column) const;
    // The entry a drop-down opens on: the hosted thermometer's name in its merged cell.
    QString currentChoice(int row, int column) const;

    // The entry an edit picks from the cell's list; nothing when the cell offers no such entry or
    // the drop-down closed on the entry it opened on.
    std::optional<CellChoice> choice(int row, int column, const QString& entry) const;
    // The row after the choice, completed with the defaults it brings.
    ShownRow chosenRow(int row, const CellChoice& choice) const;

    // Whether the text is an edit of a text cell: leaving a cell without typing is none.
    bool takesText(int row, int column, const QString& text) const;
    // Why a channel cannot keep the text typed into a column: a text a file cannot store, or a
    // range limit that no reader of a range takes; nothing when it can.
    static std::optional<QString> textRefusal(int column, const QString& text);
    ShownRow typedRow(int row, int column, const QString& text) const;

    // The hosted thermometer at position takes the resistor, current or cable chosen in a host row;
    // false when the choice is none of its parameters.
    bool setHostParameter(int position, const CellChoice& choice);
    // The channel takes the row's cells and its thermometer.
    void take(int row, const ShownRow& shown);
    // The channel as its row shows it, without changing it: a hosted thermometer's resistor, current
    // and cable read from the thermometer, a position the lists no longer offer as the row shows it,
    // a thermometer no longer in the library let go; a cable the cable list does not offer stays.
    Channel setupOf(int row) const;

private:
    Channel& channel(int row);
    const Channel& channel(int row) const;
    QStringList characteristicChoices(int row) const;
    QStringList classChoices(int row) const;
    std::optional<QStringList> hostChoices(int position, int column) const;
    void chooseType(int row, ShownRow& chosen, const QString& entry) const;
    void chooseHost(ShownRow& chosen, int position) const;
    void chooseCharacteristic(ChannelRowCells& cells, const QString& entry) const;
    // The defaults of a new sensor type: what the channel last had for its group, else fixed ones.
    void fillSensorDefaults(int row, ChannelRowCells& cells, int type) const;
    void fillGroupDefaults(const Channel& channel, ChannelRowCells& cells, int type, const QString& cable) const;
    // The resistor and current of a hosted resistance thermometer, none for the other kinds, and the
    // cable of the host.
    void takeHostParameters(Channel& channel, const ShownRow& shown) const;
    void takeSensor(Channel& channel, const ChannelRowCells& cells) const;
    // The characteristic and class of the channel's group, remembered for the group, and its
    // resistor and current or its cable.
    void takeGroup(Channel& channel, const ChannelRowCells& cells) const;

    const ChannelData data_;
    ShownChannelRows rows_;
};

}  // namespace workstation
