/*
 * Builds and parses a parameter's data block: a little-endian day count, then a value whose form
 * depends on the index. Below kNoInternalSensorParameter the value is a device float, at that
 * index a one-byte flag, and at kFactoryNumberParameter a three-byte number. parameterBlockSize is
 * the one size table that both directions consult, and 0 marks an unknown index. Encoding fills a
 * local block and moves it into out only on success, so any refusal leaves out as it was.
 */
#include "protocol/parameter_block.h"

#include <cmath>
#include <limits>

#include "protocol/device_float.h"
#include "protocol/device_protocol.h"
#include "protocol/real6.h"

namespace vesk::device {

namespace {

// Byte sizes of the date and of each value form; the two limits are the ranges of one byte and of
// three bytes.
constexpr std::size_t kDateSize = 4;
constexpr std::size_t kFloatSize = 5;
constexpr std::size_t kFlagSize = 1;
constexpr std::size_t kNumberSize = 3;
constexpr long double kLargestFlag = 255.0L;
constexpr long double kLargestFactoryNumber = 16777215.0L;

// Writes the low `size` bytes of value, least significant first; any higher bytes are dropped.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads up to four bytes from the last (most significant) one backwards.
uint32_t readLittleEndian(std::span<const uint8_t> bytes)
{
    uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

// trunc rounds toward zero (3.9 gives 3, -1.5 gives -1). NaN, infinities and values outside int32
// are refused before the cast.
bool dayCount(double date, int32_t& days)
{
    const double whole = std::trunc(date);
    if (!std::isfinite(whole) || whole < std::numeric_limits<int32_t>::min() ||
        whole > std::numeric_limits<int32_t>::max())
        return false;
    days = static_cast<int32_t>(whole);
    return true;
}

// The integer that the device keeps for parameters 16 and 17, or false when it does not fit.
bool integerValue(uint8_t index, const Real6& value, uint32_t& out)
{
    const long double v = decodeReal6(value);
    // nearbyint follows the current rounding mode (ties to even by default), so a flag of 2.5
    // becomes 2; the factory number drops its fraction, so 7.9 becomes 7.
    const long double whole = index == protocol::kNoInternalSensorParameter ? std::nearbyint(v) : std::trunc(v);
    const long double largest = index == protocol::kNoInternalSensorParameter ? kLargestFlag : kLargestFactoryNumber;
    // Small negatives such as -0.4 round to -0, which passes this test and is stored as 0.
    if (whole < 0.0L || whole > largest) return false;
    out = static_cast<uint32_t>(whole);
    return true;
}

}  // namespace

std::size_t parameterBlockSize(uint8_t index)
{
    // 4 + 5 = 9 bytes for every float parameter; the flag gives 4 + 1 = 5 and the factory number 4
    // + 3 = 7.
    if (index < protocol::kNoInternalSensorParameter) return kDateSize + kFloatSize;
    if (index == protocol::kNoInternalSensorParameter) return kDateSize + kFlagSize;
    if (index == protocol::kFactoryNumberParameter) return kDateSize + kNumberSize;
    return 0;
}

int32_t encodeParameterBlock(uint8_t index, const TDeviceParam& param, std::vector<uint8_t>& out)
{
    if (index >= protocol::kParameterCount) return VESK_ERR_PROTOCOL;
    int32_t days = 0;
    if (!dayCount(param.date, days)) return VESK_ERR_BAD_ARGUMENT;
    std::vector<uint8_t> block;
    // A negative day count goes out as its raw two's complement bytes; decodeParameterBlock's
    // int32 cast restores it.
    appendLittleEndian(block, static_cast<uint32_t>(days), kDateSize);
    if (index < protocol::kNoInternalSensorParameter) {
        const DeviceFloat f = realToDevFloat(param.value);
        for (const uint8_t byte : f)
            block.push_back(byte);
    } else {
        uint32_t number = 0;
        if (!integerValue(index, param.value, number)) return VESK_ERR_BAD_ARGUMENT;
        // The size minus the date is 1 byte for the flag and 3 for the factory number, matching
        // the limits checked in integerValue.
        appendLittleEndian(block, number, parameterBlockSize(index) - kDateSize);
    }
    out = std::move(block);
    return VESK_OK;
}

int32_t decodeParameterBlock(uint8_t index, std::span<const uint8_t> data, TDeviceParam& param)
{
    const std::size_t size = parameterBlockSize(index);
    // Longer data is accepted; only the first `size` bytes are read.
    if (size == 0 || data.size() < size) return VESK_ERR_PROTOCOL;
    // Reinterpreting the unsigned 32 bits as signed brings back negative day counts.
    param.date = static_cast<int32_t>(readLittleEndian(data.first(kDateSize)));
    const auto value = data.subspan(kDateSize, size - kDateSize);
    if (index < protocol::kNoInternalSensorParameter) {
        param.value = devFloatToReal(DeviceFloat{value[0], value[1], value[2], value[3], value[4]});
    } else {
        // At most 24 bits: always a Real6.
        param.value = *encodeReal6(static_cast<long double>(readLittleEndian(value)));
    }
    return VESK_OK;
}

}  // namespace vesk::device
