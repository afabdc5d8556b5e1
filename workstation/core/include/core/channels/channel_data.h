#pragma once
// What the channel rules and the channel table work on: the sixteen channels, the thermometer
// library whose ticked entries channels host, the shared lists and the record of a run, which
// holds the channels while it is on.
#include <array>

#include "core/channels/channel.h"
#include "core/channels/thermometer_library.h"
#include "core/measurement/run_record.h"
#include "core/vocabulary/shared_lists.h"

namespace workstation {

using ChannelArray = std::array<Channel, kChannelCount>;

struct ChannelData {
    ChannelArray& channels;
    ThermometerLibrary& thermometers;
    SharedLists& lists;
    const RunRecord& run;
};

}  // namespace workstation
