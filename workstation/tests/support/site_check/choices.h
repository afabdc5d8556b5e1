#pragma once
// Where the generator's choices come from: a fixed seed in the table test, the fuzzer's bytes in
// the fuzz target.
#include <cstdint>
#include <random>

namespace workstation::testing {

class Choices {
public:
    virtual ~Choices() = default;
    // A number from `low` to `high`, both included.
    virtual int between(int low, int high) = 0;
    bool chance(int percent) { return between(1, 100) <= percent; }
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(std::uint32_t seed) : engine_(seed) {}
    int between(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace workstation::testing
