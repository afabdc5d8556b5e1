#pragma once
// Real10 at the library boundary: by value a long double (x87 80-bit), in arrays a packed 10-byte
// struct holding the same ten bytes.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "vesk.h"

namespace vesk::calc {

static_assert(std::numeric_limits<long double>::digits == 64, "Real10 is the x87 80-bit format");
static_assert(sizeof(Real10) == 10);

inline long double fromReal10(const Real10& value)
{
    long double x = 0.0L;
    std::memcpy(&x, value.bytes, sizeof value.bytes);
    return x;
}

inline Real10 toReal10(long double x)
{
    Real10 value;
    std::memcpy(value.bytes, &x, sizeof value.bytes);
    return value;
}

// A copy of the caller's array given as its address and highest index (-1 = empty, the address
// then unused); nullopt for an index below -1 or a null address with elements.
inline std::optional<std::vector<long double>> readReal10Array(const Real10* first, int32_t highIndex)
{
    if (highIndex < -1 || (highIndex >= 0 && first == nullptr)) return std::nullopt;
    std::vector<long double> values(static_cast<std::size_t>(highIndex + 1));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = fromReal10(first[i]);
    return values;
}

// Writes values back into the caller's array, which readReal10Array accepted with as many elements.
inline void writeReal10Array(std::span<const long double> values, Real10* first)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        first[i] = toReal10(values[i]);
}

}  // namespace vesk::calc
