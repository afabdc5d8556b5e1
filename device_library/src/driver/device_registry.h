#pragma once
// The library's live device objects, reached by handle.
#include <cstdint>
#include <mutex>

#include "driver/device.h"
#include "platform/abi/handle_registry.h"

namespace vesk::device {

platform::abi::HandleRegistry<TDevice>& deviceRegistry();

// The live device behind a handle; nullptr for 0, a freed id or one never issued.
TDevice* findDevice(uint32_t handle);

}  // namespace vesk::device
