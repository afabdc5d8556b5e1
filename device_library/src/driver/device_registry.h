#pragma once
// The library's live device objects, reached by handle.
#include <cstdint>

#include "driver/device.h"
#include "platform/abi/handle_registry.h"

namespace vesk::device {

platform::abi::HandleRegistry<TDevice>& deviceRegistry();

}  // namespace vesk::device
