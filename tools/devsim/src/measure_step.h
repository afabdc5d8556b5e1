#pragma once
// The settings of one measuring step as the measure request carries them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace devsim {

struct MeasureStep {
    bool currentOn = false;
    uint8_t gainCode = 0;
    uint8_t filterCode = 0;
    uint8_t channel = 0;
    uint8_t resistorCode = 0;
    uint8_t currentCode = 0;  // bits 0-2 the current, bit 3 negative polarity
    uint8_t voltageChannel = 0;
    uint8_t pause = 0;  // units of 5 ms
    uint8_t skipped = 0;
    uint8_t averaged = 0;
};

// The steps of a measure request's block (the binary ADC pack with its checksum); nothing when
// the pack is malformed.
std::optional<std::vector<MeasureStep>> decodeMeasureSteps(std::span<const uint8_t> pack);

}  // namespace devsim
