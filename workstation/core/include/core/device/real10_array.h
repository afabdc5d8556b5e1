#pragma once
// An array of the program's long doubles in the library's packed 10-byte form for the duration of
// one call, and back.
#include <cstdint>
#include <vector>

#include "calc/real10.h"

namespace workstation {

class Real10Array {
public:
    explicit Real10Array(const std::vector<long double>& values) : packed_(values.size())
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            packed_[i] = vesk::calc::toReal10(values[i]);
    }
    // Null for an empty array, whose address the library does not read.
    Real10* data() { return packed_.empty() ? nullptr : packed_.data(); }
    int32_t highIndex() const { return static_cast<int32_t>(packed_.size()) - 1; }
    void unpackInto(std::vector<long double>& values) const
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = vesk::calc::fromReal10(packed_[i]);
    }

private:
    std::vector<Real10> packed_;
};

}  // namespace workstation
