/*
 * Builds a 9-byte frame from its fields with the checksum in its last two bytes. It also appends a
 * block, followed by the block's own checksum, to a request.
 */
#include "protocol/frame.h"

#include "protocol/checksum.h"

namespace vesk::device {

Frame encodeFrame(const FrameFields& f)
{
    Frame frame{protocol::kFrameStart, f.number, f.code, f.arg1, f.arg2, f.length, f.arg3, 0, 0};
    // The result can be ignored, because a 9-byte frame always meets the 3-byte minimum.
    appendCheckSum(frame);
    return frame;
}

void appendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
    const uint16_t sum = checkSum(bytes);
    out.push_back(static_cast<uint8_t>(sum));
    out.push_back(static_cast<uint8_t>(sum >> 8));
}

}  // namespace vesk::device
