#pragma once
// Cuts the byte stream from the line into requests: a frame that starts with the frame start
// and carries a valid checksum, then the block its command carries. Bytes that do not form
// such a frame are line noise and are skipped.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "devsim/simulated_device.h"

namespace devsim {

class RequestReader {
public:
    // The request that `byte` completes, if any.
    std::optional<ReceivedRequest> push(uint8_t byte);
    bool partial() const { return !frame_.empty(); }
    // Drops a request that stopped arriving.
    void reset();

private:
    void resynchronise();

    std::vector<uint8_t> frame_;
    std::vector<uint8_t> block_;
    std::size_t blockSize_ = 0;
};

// Bytes behind a frame, checksum included: the commands that carry data always carry a block
// (an empty one is its two checksum bytes); others only when byte 5 announces one.
std::size_t requestBlockSize(const std::array<uint8_t, 9>& frame);

}  // namespace devsim
