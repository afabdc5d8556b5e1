/*
 * Writes and parses the measure answer's data block: a count byte, then kMeasureSumSize bytes per
 * sum, least significant first. Decoding checks the count against the caller's used steps and
 * replaces the caller's vector only after every sum is read.
 */
#include "protocol/measure_result.h"

#include "protocol/device_protocol.h"
#include "vesk.h"

namespace vesk::device {

std::vector<uint8_t> encodeMeasureResult(std::span<const int32_t> sums)
{
    std::vector<uint8_t> out{static_cast<uint8_t>(sums.size())};
    for (int32_t sum : sums) {
        // The unsigned copy keeps the two's complement bits, so shifting a negative sum is well
        // defined; -1 gives four 255 bytes.
        const auto bits = static_cast<uint32_t>(sum);
        for (std::size_t i = 0; i < protocol::kMeasureSumSize; ++i)
            out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    return out;
}

int32_t decodeMeasureResult(std::span<const uint8_t> data, uint8_t usedSteps, std::vector<int32_t>& sums)
{
    if (data.empty() || data[0] != usedSteps) return VESK_ERR_PROTOCOL;
    // Bytes beyond the last expected sum are accepted and ignored.
    if (data.size() < 1 + protocol::kMeasureSumSize * usedSteps) return VESK_ERR_PROTOCOL;
    std::vector<int32_t> out;
    for (std::size_t k = 0; k < usedSteps; ++k) {
        uint32_t bits = 0;
        // Walks each sum from its highest byte down, so every shift makes room for the next lower
        // byte.
        for (std::size_t i = protocol::kMeasureSumSize; i-- > 0;)
            bits = (bits << 8) | data[1 + protocol::kMeasureSumSize * k + i];
        out.push_back(static_cast<int32_t>(bits));
    }
    // Built in a local first, so the caller's vector is only ever replaced whole.
    sums = std::move(out);
    return VESK_OK;
}

}  // namespace vesk::device
