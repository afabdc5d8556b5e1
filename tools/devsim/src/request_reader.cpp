/*
 * Assembles requests from the byte stream one byte at a time. A request is a fixed-size frame
 * beginning with the frame-start byte and checked by its checksum, then a block whose size
 * requestBlockSize derives from the frame's length and command. push returns a request only on the
 * last byte of the frame or block. A frame with a bad checksum is scanned again from its next
 * frame-start byte.
 */
#include "request_reader.h"

#include <algorithm>

#include "protocol/checksum.h"
#include "protocol/device_protocol.h"
#include "vesk.h"

namespace devsim {

namespace protocol = vesk::device::protocol;

std::size_t requestBlockSize(const std::array<uint8_t, 9>& frame)
{
    const uint8_t length = frame[protocol::byte::kLength];
    switch (frame[protocol::byte::kCode]) {
    case protocol::command::kMeasure:
    case protocol::command::kWriteEeprom:
    // These commands always carry a block, even with length 0, which leaves only the checksum. A
    // length of 4 gives 4 + kCheckSumSize bytes.
    case protocol::command::kWriteParameter: return length + protocol::kCheckSumSize;
    // Other commands carry a block only when the length is non-zero.
    default: return length == 0 ? 0 : length + protocol::kCheckSumSize;
    }
}

std::optional<ReceivedRequest> RequestReader::push(uint8_t byte)
{
    if (blockSize_ > 0) {
        block_.push_back(byte);
        if (block_.size() < blockSize_) return std::nullopt;
    } else {
        // Bytes before a frame start are dropped.
        if (frame_.empty() && byte != protocol::kFrameStart) return std::nullopt;
        frame_.push_back(byte);
        if (frame_.size() < protocol::kFrameSize) return std::nullopt;
        if (vesk::device::verifyCheckSum(frame_) != VESK_OK) {
            resynchronise();
            return std::nullopt;
        }
        std::array<uint8_t, 9> frame{};
        std::copy(frame_.begin(), frame_.end(), frame.begin());
        blockSize_ = requestBlockSize(frame);
        // A non-zero block size switches later pushes to collecting block bytes.
        if (blockSize_ > 0) return std::nullopt;
    }
    ReceivedRequest request;
    std::copy(frame_.begin(), frame_.end(), request.frame.begin());
    request.block = std::move(block_);
    // Clears the frame, block and size so the next byte starts a new frame.
    reset();
    return request;
}

void RequestReader::reset()
{
    frame_.clear();
    block_.clear();
    blockSize_ = 0;
}

// A frame start inside a rejected frame may begin the real one.
void RequestReader::resynchronise()
{
    // Skips the rejected frame's own first byte. With no other frame start, rest is empty.
    auto next = std::find(frame_.begin() + 1, frame_.end(), protocol::kFrameStart);
    std::vector<uint8_t> rest(next, frame_.end());
    reset();
    // rest holds fewer bytes than a frame, so the replay cannot complete one, and push returns
    // nothing for each byte.
    for (uint8_t byte : rest)
        push(byte);
}

}  // namespace devsim
