#pragma once
// The device's side of every command: what a request does to the device and what it answers.
#include <chrono>

#include "analogue_model.h"
#include "answer.h"
#include "device_memory.h"
#include "devsim/simulated_device.h"

namespace devsim {

// Byte 0 of a status block the device sends for a request it refuses.
inline constexpr uint8_t kStatusRefused = 1;   // range, guard byte, length or index
inline constexpr uint8_t kStatusBadBlock = 2;  // the block's checksum is wrong
inline constexpr uint8_t kStatusUnknownCommand = 3;

struct MeasureTiming {
    double minutes = 0.0;  // simulated time of the measurement
    // Whether the result waits for the conversions, and how much faster simulated time runs.
    bool conversionTime = false;
    double timeScale = 1.0;
};

class CommandHandler {
public:
    CommandHandler(DeviceMemory& memory, AnalogueModel& model) : memory_(memory), model_(model) {}

    // Nothing for a request to another device number.
    Answer answer(const ReceivedRequest& request, const MeasureTiming& timing);

private:
    Answer measure(const ReceivedRequest& request, const MeasureTiming& timing);
    Answer writeEeprom(const ReceivedRequest& request);
    Answer readEeprom(const ReceivedRequest& request);
    Answer readParameter(const ReceivedRequest& request);
    Answer writeParameter(const ReceivedRequest& request);
    Answer changeNumber(const ReceivedRequest& request);

    AnswerItem frame(uint8_t command, uint8_t code, std::size_t length = 0) const;
    Answer done(uint8_t command, uint8_t status) const;
    Answer accepted(uint8_t command) const;
    Answer data(uint8_t command, std::span<const uint8_t> bytes) const;

    DeviceMemory& memory_;
    AnalogueModel& model_;
};

}  // namespace devsim
