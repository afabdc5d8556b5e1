#pragma once
// The operator counts channels 1..16; arrays hold them at 0..15. Every crossing goes through here.
#include <cstddef>

namespace workstation {

constexpr std::size_t channelIndex(int no)
{
    return static_cast<std::size_t>(no - 1);
}

constexpr int channelNo(std::size_t index)
{
    return static_cast<int>(index) + 1;
}

}  // namespace workstation
