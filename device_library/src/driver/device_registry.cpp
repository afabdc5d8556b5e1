/*
 * Holds the one process-wide device registry, built on first use, and looks devices up in it by
 * handle.
 */
#include "driver/device_registry.h"

namespace vesk::device {

platform::abi::HandleRegistry<TDevice>& deviceRegistry()
{
    static platform::abi::HandleRegistry<TDevice> registry;
    return registry;
}

TDevice* findDevice(uint32_t handle)
{
    return deviceRegistry().find(handle);
}

}  // namespace vesk::device
