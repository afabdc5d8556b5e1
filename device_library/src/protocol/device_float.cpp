#include "protocol/device_float.h"

namespace vesk::device {

namespace {

constexpr uint8_t kSignBit = 0x80;
constexpr uint8_t kHalfUnit = 0x80;

// Adds one unit in the last place with the hidden bit made explicit in byte 1, so a mantissa
// of all ones carries on into the exponent byte.
void roundUp(DeviceFloat& out)
{
    const uint8_t sign = out[1] & kSignBit;
    out[1] |= kSignBit;
    for (int i = 4; i >= 0; --i) {
        if (++out[i] != 0) break;
    }
    out[1] = static_cast<uint8_t>((out[1] & ~kSignBit) | sign);
}

bool carryLeavesExponentRange(const Real6& value)
{
    if (value.bytes[0] != 0xFF) return false;
    return (value.bytes[5] | kSignBit) == 0xFF && value.bytes[4] == 0xFF && value.bytes[3] == 0xFF &&
           value.bytes[2] == 0xFF;
}

}  // namespace

DeviceFloat realToDevFloat(const Real6& value)
{
    DeviceFloat out{value.bytes[0], value.bytes[5], value.bytes[4], value.bytes[3], value.bytes[2]};
    if ((value.bytes[1] & kHalfUnit) != 0 && value.bytes[0] != 0 && !carryLeavesExponentRange(value)) roundUp(out);
    return out;
}

Real6 devFloatToReal(const DeviceFloat& value)
{
    return Real6{{value[0], 0, value[4], value[3], value[2], value[1]}};
}

}  // namespace vesk::device
