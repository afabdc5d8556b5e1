#pragma once
// The measuring device's own 5-byte float: byte 0 the exponent biased by 129 (0 = the value 0),
// byte 1 the sign (bit 7) and the top 7 fraction bits, bytes 2..4 the remaining 24 fraction
// bits, most significant first. It is a Real6 without its lowest fraction byte.
#include <array>
#include <cstdint>

#include "vesk.h"

namespace vesk::device {

using DeviceFloat = std::array<uint8_t, 5>;

// Drops the lowest Real6 fraction byte, rounding half a unit and more away from zero; a
// mantissa of all ones carries into the exponent. The one Real6 whose carry would leave the
// exponent range (exponent 255, all ones) is truncated to the largest device float instead.
DeviceFloat realToDevFloat(const Real6& value);

// Exact.
Real6 devFloatToReal(const DeviceFloat& value);

}  // namespace vesk::device
