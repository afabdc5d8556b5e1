#pragma once
// What the device keeps between requests: its number, the EEPROM and the parameters, each
// parameter as the block bytes it is read and written as.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "devsim/simulated_device.h"

namespace devsim {

class DeviceMemory {
public:
    explicit DeviceMemory(const DeviceOptions& options);

    uint8_t number = 1;
    std::array<uint8_t, kEepromSize> eeprom{};

    // False when the range leaves the EEPROM.
    bool readEeprom(std::size_t address, std::size_t count, std::vector<uint8_t>& out) const;
    bool writeEeprom(std::size_t address, std::span<const uint8_t> bytes);

    // The parameter block (date and value) of an index up to 17.
    const std::vector<uint8_t>& parameterBlock(uint8_t index) const { return parameters_.at(index); }
    // False unless the block has the parameter's exact size.
    bool storeParameterBlock(uint8_t index, std::span<const uint8_t> block);

    ParameterValue parameter(uint8_t index) const;
    // Throws std::invalid_argument for a value the device cannot keep in its form.
    void setParameter(uint8_t index, ParameterValue value);

private:
    std::array<std::vector<uint8_t>, kParameterCount> parameters_;
};

}  // namespace devsim
