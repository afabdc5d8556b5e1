#pragma once
// The 16-bit additive checksum that closes a binary ADC pack, low byte first.
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace vesk::adc {

inline uint16_t packSum(std::span<const uint8_t> bytes)
{
    return static_cast<uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

inline void appendPackChecksum(std::vector<uint8_t>& bytes)
{
    const uint16_t sum = packSum(bytes);
    bytes.push_back(static_cast<uint8_t>(sum & 0xFF));
    bytes.push_back(static_cast<uint8_t>(sum >> 8));
}

// The last two bytes must be the sum of all bytes before them.
inline bool packChecksumMatches(std::span<const uint8_t> bytes)
{
    const std::size_t n = bytes.size() - 2;
    return packSum(bytes.first(n)) == (bytes[n] | (bytes[n + 1] << 8));
}

}  // namespace vesk::adc
