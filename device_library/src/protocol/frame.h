#pragma once
// Building frames and blocks for the line, the same on both ends.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/device_protocol.h"

namespace vesk::device {

using Frame = std::array<uint8_t, protocol::kFrameSize>;

// Frame bytes 1 to 6; byte 0 is the frame start.
struct FrameFields {
    uint8_t number = protocol::kDefaultDeviceNumber;
    uint8_t code = 0;
    uint8_t arg1 = 0;
    uint8_t arg2 = 0;
    uint8_t length = 0;
    uint8_t arg3 = 0;
};

// The nine bytes with their checksum.
Frame encodeFrame(const FrameFields& fields);

// Appends the bytes and their checksum to `out`.
void appendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> bytes);

}  // namespace vesk::device
