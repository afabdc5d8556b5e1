/*
 * Holds the device's number, its EEPROM image and one encoded block per parameter. The constructor
 * erases the EEPROM to 0xFF and encodes each parameter from the device constants through
 * setParameter, so parameters read back agree with what the AnalogueModel simulates. EEPROM reads
 * and writes check bounds and copy bytes. Parameters stay as encoded blocks: storeParameterBlock
 * writes them raw, setParameter writes them from values, and parameter decodes them on demand.
 */
#include "device_memory.h"

#include <algorithm>
#include <stdexcept>

#include "protocol/parameter_block.h"
#include "protocol/real6.h"

namespace devsim {

namespace {

// Parameters 0-15 as the analogue truth gives them; the internal sensor is present (16 = 0).
std::array<double, kParameterCount> truthfulValues(const DeviceOptions& options)
{
    const DeviceConstants& c = options.constants;
    std::array<double, kParameterCount> v{};
    // The reference resistors fill the slots from index 0.
    std::copy(c.referenceOhm.begin(), c.referenceOhm.end(), v.begin());
    v[4] = c.referenceMilliVolt[0];
    v[5] = c.referenceMilliVolt[1];
    v[6] = c.internalR0;
    v[7] = c.dividerOhm;
    v[8] = c.dividerScale;
    // Their per-degree coefficients fill the slots from index 9.
    std::copy(c.referenceOhmPerC.begin(), c.referenceOhmPerC.end(), v.begin() + 9);
    v[13] = c.referenceMilliVoltPerC[0];
    v[14] = c.referenceMilliVoltPerC[1];
    v[15] = c.ratioFactor;
    v[16] = 0.0;
    v[17] = options.factoryNumber;
    return v;
}

}  // namespace

DeviceMemory::DeviceMemory(const DeviceOptions& options) : number(options.number)
{
    // Erased EEPROM reads 0xFF until something is written.
    eeprom.fill(0xFF);
    const auto values = truthfulValues(options);
    for (uint8_t i = 0; i < kParameterCount; ++i)
        setParameter(i, {options.parameterDay, values[i]});
}

bool DeviceMemory::readEeprom(std::size_t address, std::size_t count, std::vector<uint8_t>& out) const
{
    // A range that runs past the end is refused and leaves out unchanged.
    if (address + count > eeprom.size()) return false;
    out.assign(eeprom.begin() + address, eeprom.begin() + address + count);
    return true;
}

bool DeviceMemory::writeEeprom(std::size_t address, std::span<const uint8_t> bytes)
{
    if (address + bytes.size() > eeprom.size()) return false;
    std::copy(bytes.begin(), bytes.end(), eeprom.begin() + address);
    return true;
}

bool DeviceMemory::storeParameterBlock(uint8_t index, std::span<const uint8_t> block)
{
    // The raw block is stored without decoding; only its size must match the index.
    if (index >= kParameterCount || block.size() != vesk::device::parameterBlockSize(index)) return false;
    parameters_[index].assign(block.begin(), block.end());
    return true;
}

ParameterValue DeviceMemory::parameter(uint8_t index) const
{
    TDeviceParam param{};
    vesk::device::decodeParameterBlock(index, parameters_.at(index), param);
    // Both date and value are decoded from the stored block on each call.
    return {static_cast<int32_t>(param.date), static_cast<double>(vesk::device::decodeReal6(param.value))};
}

void DeviceMemory::setParameter(uint8_t index, ParameterValue value)
{
    if (index >= kParameterCount) throw std::out_of_range("device parameter index above 17");
    const std::optional<Real6> real = vesk::device::encodeReal6(value.value);
    std::vector<uint8_t> block;
    // A value that Real6 cannot hold, or a failed block encoding, throws instead of storing.
    if (!real || vesk::device::encodeParameterBlock(index, TDeviceParam{double(value.day), *real}, block) != VESK_OK)
        throw std::invalid_argument("device parameter " + std::to_string(index) + " cannot hold this value");
    parameters_[index] = std::move(block);
}

}  // namespace devsim
