#pragma once
// The data block of a parameter read or write: the date as a whole signed 32-bit day count
// (bytes 0-3, least significant first), then the value: a device float for parameters 0-15,
// one byte for parameter 16, a 24-bit unsigned integer (least significant first) for 17.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vesk.h"

namespace vesk::device {

// 9, 5 or 7 bytes; 0 for an index above 17.
std::size_t parameterBlockSize(uint8_t index);

// The date loses its fraction (toward zero). VESK_ERR_PROTOCOL for an index above 17;
// VESK_ERR_BAD_ARGUMENT when the day count is not finite or leaves the 32-bit range, or the
// value does not fit its place on the device (parameter 16: 0..255 after rounding half to
// even, parameter 17: 0..16777215 after dropping the fraction) rather than storing a wrapped
// number.
int32_t encodeParameterBlock(uint8_t index, const TDeviceParam& param, std::vector<uint8_t>& out);

// VESK_ERR_PROTOCOL for an index above 17 or fewer bytes than the parameter needs.
int32_t decodeParameterBlock(uint8_t index, std::span<const uint8_t> data, TDeviceParam& param);

}  // namespace vesk::device
