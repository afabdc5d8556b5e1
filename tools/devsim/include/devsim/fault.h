#pragma once
// Faults that the simulated device injects into its answers, for tests of the library's checks.
#include <chrono>
#include <cstdint>
#include <optional>

namespace devsim {

enum class Fault {
    Silence,           // nothing from item `item` on (default: no answer at all)
    LateByte,          // the last byte of item `item` (default: the last item) comes `delay` late
    WrongNumber,       // frame `item` (default: the first) carries another device number
    BadFrameChecksum,  // frame `item` (default: the first) has a wrong checksum
    WrongAnswerCode,   // frame `item` (default: the first) has an answer code no command expects
    BadBlockChecksum,  // the block has a wrong checksum
    NonZeroStatus,     // the status block reports failure
    ShortBlock,        // the block and its announced length lack their last `shortBy` bytes
};

struct FaultSpec {
    Fault kind = Fault::Silence;
    // Only answers to this command; every command when empty.
    std::optional<uint8_t> command{};
    // Position of the hit frame or block in the answer, counting frames and blocks in sending
    // order from 0; -1 takes the default of the kind.
    int item = -1;
    std::chrono::milliseconds delay{0};
    int shortBy = 1;
    // How many answers it spoils before it is used up; 0 spoils every answer until cleared.
    int times = 1;
};

}  // namespace devsim
