#pragma once
// The rows of the measurement table: which channels take part in a run and what the channel table
// says of them; the figures it shows are the channels' own, formatted here. The page's grid is a
// view over it.
#include <QString>
#include <QStringList>

#include <array>

#include "core/channels/channel.h"
#include "core/channels/channel_number.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

// What a row of the channel table gives the measurement table.
struct ChannelRowText {
    bool hasSensor = false;  // a sensor type other than "-", or a hosted thermometer
    QString hostName;        // non-empty: the row hosts this reference thermometer
    QString serial;
    QString characteristic;
};

struct MeasurementRow {
    bool hasCheckBox = false;
    bool ticked = false;
    bool active = false;  // ticked with a sensor: window colour and a "ready" box
    bool merged = false;  // serial and characteristic cells show the host's name
    bool marker = false;  // being measured
    QString serial;
    QString characteristic;
};

// Numbers of the value columns: five decimals, "-" for no value.
QString tableNumberText(long double value);
// The measured reference temperature: ten significant digits, five decimals, "-" for no value.
QString referenceNumberText(long double value);

class MeasurementTable {
public:
    enum Column {
        MarkerColumn,
        TickColumn,
        ChannelColumn,
        SerialColumn,
        NshColumn,
        ValueColumn,
        DeviationColumn,
        DriftColumn,
        ReadyColumn,
        ColumnCount
    };
    static const QString kFixedReferenceItem;  // "Реперная темп-ра"

    explicit MeasurementTable(std::array<Channel, kChannelCount>& channels) : channels_(channels) {}

    // Rebuilds rows 1..16 from the channel table; gives the items of the reference combo.
    QStringList refreshChannels(const std::array<ChannelRowText, kChannelCount>& channels);

    bool headerTicked() const { return headerTicked_; }
    // The header's tick goes to every row that has a check box.
    void toggleHeader();
    // False for a row without a check box.
    bool toggleRow(int row);
    // A loaded tick; a row without a check box stays as it is. The figures stay.
    void setRowTicked(int row, bool ticked);

    // Every channel's figures go.
    void clearValues();
    void selectRow(int previous, int row);
    void clearMarkers();

    const MeasurementRow& row(int row) const { return rows_.at(channelIndex(row)); }
    const ChannelFigures& figures(int row) const { return channels_.at(channelIndex(row)).figures; }
    bool rowTicked(int row) const;
    QString cellText(int row, int column) const;
    // Columns 5 to 7 of a row that hold a figure: the popup offers itself only there.
    bool holdsFigure(int row, int column) const;

private:
    void setActive(int row, bool active);
    Channel& channel(int row) { return channels_.at(channelIndex(row)); }

    std::array<Channel, kChannelCount>& channels_;
    bool headerTicked_ = true;
    std::array<MeasurementRow, kChannelCount> rows_{};
};

}  // namespace workstation
