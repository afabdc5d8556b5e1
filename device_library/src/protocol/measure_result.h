#pragma once
// The data block of the measure command's last answer: byte 0 the number of used steps n as
// the device counted them, then n signed 32-bit sums (least significant byte first), one per
// used step in ascending step order.
#include <cstdint>
#include <span>
#include <vector>

namespace vesk::device {

std::vector<uint8_t> encodeMeasureResult(std::span<const int32_t> sums);

// Reads exactly `usedSteps` sums into `sums`. VESK_ERR_PROTOCOL when byte 0 differs from
// `usedSteps` or the block is too short for them; `sums` is then untouched.
int32_t decodeMeasureResult(std::span<const uint8_t> data, uint8_t usedSteps, std::vector<int32_t>& sums);

}  // namespace vesk::device
