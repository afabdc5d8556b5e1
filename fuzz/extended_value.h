#pragma once
// Long doubles for fuzz targets: any valid x87 extended value from 80 bits of input.
#include <cstdint>
#include <cstring>

namespace vesk::fuzz {

// The explicit integer bit is set exactly for non-zero exponents, so every result is a number,
// an infinity or a NaN, never an encoding the processor refuses.
inline long double extendedFrom(uint64_t mantissa, uint16_t signAndExponent)
{
    mantissa = (signAndExponent & 0x7FFF) != 0 ? mantissa | (1ull << 63) : mantissa & ~(1ull << 63);
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &mantissa, 8);
    std::memcpy(raw + 8, &signAndExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

}  // namespace vesk::fuzz
