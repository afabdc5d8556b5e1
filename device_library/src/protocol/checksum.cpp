/*
 * Computes the additive checksum and writes or checks it in the last two bytes of a buffer. The
 * uint16_t cast at each addition makes the sum wrap modulo 65536.
 */
#include "protocol/checksum.h"

#include "vesk.h"

namespace vesk::device {

namespace {

constexpr std::size_t kMinimumLength = 3;

}  // namespace

uint16_t checkSum(std::span<const uint8_t> bytes)
{
    uint16_t sum = 0;
    for (uint8_t b : bytes)
        sum = static_cast<uint16_t>(sum + b);
    return sum;
}

int32_t appendCheckSum(std::span<uint8_t> buffer)
{
    if (buffer.size() < kMinimumLength) return VESK_ERR_BAD_ARGUMENT;
    // Example: for a 9-byte frame, bytes 0-6 are summed into bytes 7 and 8. A sum of 0x1234 is
    // stored as 0x34 followed by 0x12.
    const std::size_t n = buffer.size() - 2;
    const uint16_t sum = checkSum(buffer.first(n));
    buffer[n] = static_cast<uint8_t>(sum);
    buffer[n + 1] = static_cast<uint8_t>(sum >> 8);
    return VESK_OK;
}

int32_t verifyCheckSum(std::span<const uint8_t> buffer)
{
    if (buffer.size() < kMinimumLength) return VESK_ERR_BAD_ARGUMENT;
    const std::size_t n = buffer.size() - 2;
    const uint16_t sum = checkSum(buffer.first(n));
    const bool same = buffer[n] == static_cast<uint8_t>(sum) && buffer[n + 1] == static_cast<uint8_t>(sum >> 8);
    return same ? VESK_OK : VESK_ERR_CHECKSUM;
}

}  // namespace vesk::device
