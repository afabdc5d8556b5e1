// The device's numbers: its 5-byte floats and the 6-byte Real6 in which values cross the library
// boundary, from any bytes and from any long double.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "extended_value.h"
#include "fuzz_check.h"
#include "protocol/device_float.h"
#include "protocol/real6.h"

using namespace vesk::device;
using vesk::fuzz::extendedFrom;
using vesk::fuzz::require;

namespace {

void fromBytes(FuzzedDataProvider& input)
{
    Real6 real{};
    DeviceFloat device{};
    // One slice of input is split in order: the Real6 bytes first, then the device float's bytes.
    const auto raw = input.ConsumeBytes<uint8_t>(sizeof real.bytes + device.size());
    // Short input leaves the check; partial values are never tested.
    if (raw.size() < sizeof real.bytes + device.size()) return;
    std::memcpy(real.bytes, raw.data(), sizeof real.bytes);
    std::memcpy(device.data(), raw.data() + sizeof real.bytes, device.size());

    const long double value = decodeReal6(real);
    // Every one of the 6-byte patterns must decode to a finite value.
    require(std::isfinite(value), "every Real6 is a finite number");
    const auto encoded = encodeReal6(value);
    require(encoded.has_value() && decodeReal6(*encoded) == value, "a Real6's value encodes to the same value");
    // A decoded value must already lie on the Real6 grid, so rounding it changes nothing.
    require(roundedToReal6(value) == value, "a Real6's value needs no rounding");

    const long double fromDevice = decodeReal6(devFloatToReal(device));
    require(std::isfinite(fromDevice), "every device float is a finite number");
    // The round trip goes device float to Real6, back to device float, then to Real6 again. The
    // comparison is on decoded values, not bytes.
    const DeviceFloat back = realToDevFloat(devFloatToReal(device));
    require(decodeReal6(devFloatToReal(back)) == fromDevice, "a device float survives the way through Real6");
    // Any Real6 from the input, converted to a device float and back, must stay finite.
    const long double rounded = decodeReal6(devFloatToReal(realToDevFloat(real)));
    require(std::isfinite(rounded), "a Real6 rounds to a finite device float");
}

void fromValue(FuzzedDataProvider& input)
{
    const auto mantissa = input.ConsumeIntegral<uint64_t>();
    // Covers every x87 class: zero, subnormal, normal, infinity and NaN.
    const long double value = extendedFrom(mantissa, input.ConsumeIntegral<uint16_t>());
    const auto encoded = encodeReal6(value);
    const auto rounded = roundedToReal6(value);
    require(encoded.has_value() == rounded.has_value(), "rounding and encoding agree on what has a Real6");
    if (!encoded) {
        // Encoding may fail only for a non-finite value or a magnitude of at least 2^126.
        require(!std::isfinite(value) || std::fabs(value) >= 0x1p126L, "only non-finite or huge values have no Real6");
        return;
    }
    require(decodeReal6(*encoded) == *rounded, "the rounded value is the encoded one");
    // The relative bound is checked only between 2^-128 and 2^126. Below it nothing is demanded
    // about how far rounding moves.
    if (std::fabs(value) >= 0x1p-128L && std::fabs(value) < 0x1p126L)
        require(std::fabs(*rounded - value) <= std::fabs(value) * 0x1p-39L, "rounding moves by at most half a unit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    if (input.ConsumeBool())
        fromBytes(input);
    else
        fromValue(input);
    return 0;
}
