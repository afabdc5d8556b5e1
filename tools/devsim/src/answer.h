#pragma once
// An answer as the device sends it: frames and blocks in order, each with the wait before it.
#include <chrono>
#include <cstdint>
#include <vector>

namespace devsim {

struct AnswerItem {
    enum class Kind { Frame, Block, StatusBlock };
    Kind kind = Kind::Frame;
    std::vector<uint8_t> bytes{};
    std::chrono::nanoseconds waitBefore{0};
    std::chrono::nanoseconds lastByteDelay{0};

    bool isFrame() const { return kind == Kind::Frame; }
};

using Answer = std::vector<AnswerItem>;

}  // namespace devsim
