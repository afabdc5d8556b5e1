#pragma once
// The device parameters as last loaded, with the temperature-corrected values of the reference
// resistors and voltages (parameters 0-5).
#include <array>

#include "protocol/device_protocol.h"
#include "vesk.h"

namespace vesk::device {

struct ParameterEntry {
    double date = 0;
    Real6 value{};
    Real6 corrected{};  // kept for parameters 0-5 only
};

using ParameterTable = std::array<ParameterEntry, protocol::kParameterCount>;

}  // namespace vesk::device
