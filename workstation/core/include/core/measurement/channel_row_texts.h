#pragma once
// What the measurement table shows of the channel table's rows.
#include <array>

#include "core/channels/channel_data.h"
#include "core/measurement/measurement_table.h"

namespace workstation {

class ChannelTable;

std::array<ChannelRowText, kChannelCount> channelRowTexts(const ChannelArray& channels, const ChannelTable& table);

}  // namespace workstation
