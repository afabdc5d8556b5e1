#pragma once
// The rows of the channel table as the operator sees them: each worked out from its channel when
// asked, with the merged cells of a row that hosts a reference thermometer.
#include <QList>
#include <QString>

#include <array>

#include "core/channels/channel_columns.h"
#include "core/channels/channel_data.h"

namespace workstation {

struct Channel;

using ChannelRowCells = std::array<QString, kChannelColumnCount>;

// Cells first..last take the text.
void fillCells(ChannelRowCells& cells, int first, int last, const QString& text);

struct ShownRow {
    ChannelRowCells cells;
    QList<CellSpan> spans;
    int host = -1;  // position of the hosted thermometer in the library, -1 for none
};

class ShownChannelRows {
public:
    explicit ShownChannelRows(const ChannelData& data) : data_(data) {}

    // Rows are channel numbers 1..16; column 0 is the number.
    ShownRow shown(int row) const;
    QString cell(int row, int column) const;
    QList<CellSpan> spans(int row) const { return shown(row).spans; }
    // The first column of the cell that column belongs to.
    int spanStart(int row, int column) const;

    // The position of the thermometer the channel hosts, -1 when it hosts none the library has.
    int hostPosition(int row) const;
    // The sensor type the type cell names; a thermometer's name is no sensor.
    int typeOf(const ChannelRowCells& cells) const;
    int typePosition(int row) const { return typeOf(shown(row).cells); }

    // The row shows the thermometer at position with its own resistor, current and cable; a
    // parameter outside its list leaves its cell as it was, a cable the list does not offer shows
    // no entry.
    void showHost(ShownRow& row, int position) const;
    // The entry of the cable list for a sensor's cable: its own, else the first; when the list is
    // empty, unchanged.
    QString cableEntry(const QString& cable, const QString& unchanged) const;
    // The entry of the cable list for a sensor's cable, empty when the list has none.
    QString offeredCable(const QString& cable) const;

private:
    const Channel& channel(int row) const;
    void showSensor(ChannelRowCells& cells, const Channel& channel) const;
    static QList<CellSpan> equalNeighbours(const ChannelRowCells& cells);

    const ChannelData data_;
};

}  // namespace workstation
