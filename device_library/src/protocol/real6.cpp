/*
 * Converts between long double and the 6-byte Real6. Byte 0 holds a biased exponent, with 0
 * meaning zero; bytes 1-5 hold 39 fraction bits, least significant first, with the sign in the top
 * bit of byte 5. Encoding normalizes with frexp and rounds to 40 bits; decoding restores the
 * hidden bit and scales back, and roundedToReal6 chains the two.
 */
#include "protocol/real6.h"

#include <cmath>
#include <cstdint>

namespace vesk::device {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint8_t kSignBit = 0x80;

}  // namespace

std::optional<Real6> encodeReal6(long double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    Real6 out{};
    if (value == 0.0L) return out;

    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // Mantissa 1.f with the hidden bit: 2 * fraction in [1, 2), scaled to 40 integer bits.
    auto mantissa = static_cast<uint64_t>(std::nearbyint(std::ldexp(fraction, kFractionBits + 1)));
    // For example, 1.0 gives fraction 0.5 and exponent 1, so biased 129 and a mantissa of just the
    // hidden bit: all fraction bytes are 0.
    int biased = exponent - 1 + kExponentBias;
    // A fraction just under 1 can round up to 2^40; the mantissa is then the hidden bit again and
    // the exponent one higher.
    if (mantissa == 2 * kHiddenBit) {
        mantissa = kHiddenBit;
        ++biased;
    }
    if (biased > 255) return std::nullopt;
    // Underflow returns the all-zero Real6, which decodes to 0.
    if (biased < 1) return out;

    const uint64_t bits = mantissa - kHiddenBit;
    out.bytes[0] = static_cast<uint8_t>(biased);
    for (int i = 1; i <= 5; ++i)
        out.bytes[i] = static_cast<uint8_t>(bits >> (8 * (i - 1)));
    if (value < 0) out.bytes[5] |= kSignBit;
    return out;
}

long double decodeReal6(const Real6& value)
{
    if (value.bytes[0] == 0) return 0.0L;
    uint64_t bits = value.bytes[5] & ~kSignBit;
    for (int i = 4; i >= 1; --i)
        bits = (bits << 8) | value.bytes[i];
    const long double magnitude =
        std::ldexp(static_cast<long double>(kHiddenBit + bits), value.bytes[0] - kExponentBias - kFractionBits);
    return (value.bytes[5] & kSignBit) != 0 ? -magnitude : magnitude;
}

std::optional<long double> roundedToReal6(long double value)
{
    const std::optional<Real6> stored = encodeReal6(value);
    if (!stored) return std::nullopt;
    return decodeReal6(*stored);
}

}  // namespace vesk::device
