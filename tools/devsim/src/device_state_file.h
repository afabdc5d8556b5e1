#pragma once
// What a device keeps over a power cycle (its number, EEPROM and parameters), in a text file, so
// that the program can stop and start again with what the library wrote into it.
#include <array>
#include <filesystem>
#include <string>

#include "devsim/simulated_device.h"

namespace devsim {

struct DeviceState {
    uint8_t number = 1;
    std::array<uint8_t, kEepromSize> eeprom{};
    std::array<ParameterValue, kParameterCount> parameters{};

    friend bool operator==(const DeviceState&, const DeviceState&) = default;
};

DeviceState stateOf(const SimulatedDevice& device);
// Throws what SimulatedDevice::setParameter throws for a value the device cannot keep.
void restoreState(SimulatedDevice& device, const DeviceState& state);

// Empty text on success, else what went wrong. A save writes a temporary file beside the file,
// flushes it to disk and renames it over the file, so the file is always whole; a load takes
// only a whole file and leaves `state` alone otherwise.
std::string saveState(const std::filesystem::path& file, const DeviceState& state);
std::string loadState(const std::filesystem::path& file, DeviceState& state);

}  // namespace devsim
