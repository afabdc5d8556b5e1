#pragma once
// What the measurement table shows of the channel table's rows.
#include <array>

#include "core/measurement/measurement_table.h"

namespace workstation {

class ChannelTable;
struct ProgramState;

std::array<ChannelRowText, kChannelCount> channelRowTexts(const ProgramState& state, const ChannelTable& table);

}  // namespace workstation
