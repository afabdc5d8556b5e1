#pragma once
// What a verdict worker hands back: its result code and, after VESK_OK, the verdict text (UTF-8).
#include <cstdint>
#include <string>

namespace vesk::calc {

struct Verdict {
    int32_t result = 0;
    std::string text;
};

}  // namespace vesk::calc
