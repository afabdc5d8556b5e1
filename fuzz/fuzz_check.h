#pragma once
// A broken invariant is a finding like a crash: it aborts, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vesk::fuzz {

inline void require(bool holds, std::string_view what)
{
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace vesk::fuzz
