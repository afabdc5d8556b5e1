#pragma once
// The device's 16-bit additive checksum: the sum of a run of bytes modulo 65536, stored behind
// the run, least significant byte first. It protects every frame, every block on the line and
// every binary ADC pack.
#include <cstdint>
#include <span>

namespace vesk::device {

uint16_t checkSum(std::span<const uint8_t> bytes);

// `buffer` counts the two checksum bytes at its end. Both give VESK_ERR_BAD_ARGUMENT when it is
// shorter than 3 bytes (nothing changed); verify gives VESK_ERR_CHECKSUM on a mismatch.
int32_t appendCheckSum(std::span<uint8_t> buffer);
int32_t verifyCheckSum(std::span<const uint8_t> buffer);

}  // namespace vesk::device
