/*
 * Builds the display text for every channel row from the channel array and the channel table:
 * whether the row is in use, the thermometer's host name, and the serial and characteristic cells.
 */
#include "core/measurement/channel_row_texts.h"

#include "core/channels/channel_number.h"
#include "core/channels/channel_table.h"

namespace workstation {

std::array<ChannelRowText, kChannelCount> channelRowTexts(const ChannelArray& channels, const ChannelTable& table)
{
    std::array<ChannelRowText, kChannelCount> rows;
    for (int i = 0; i < kChannelCount; ++i) {
        const Channel& channel = channels.at(static_cast<size_t>(i));
        // The thermometer the row shows: none for a name the library does not have.
        const QString host = table.setupOf(channelNo(i)).hostName;
        // A row is in use with a sensor type or a host name; either alone is enough.
        rows.at(static_cast<size_t>(i)) = {channel.sensorType != SensorNone || !host.isEmpty(), host,
                                           table.cell(channelNo(i), ColSerial),
                                           table.cell(channelNo(i), ColCharacteristic)};
    }
    return rows;
}

}  // namespace workstation
