// An answer line from a device: its analysis, the judgement by the command's answer kind, the
// device's error report and a channel value read from its data.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <string>

#include "device_error.h"
#include "fuzz_check.h"
#include "parcel_crc.h"
#include "parcel_exchange.h"
#include "parcel_protocol.h"
#include "portix.h"

using vesk::fuzz::require;

namespace {

// Most lines a fuzzer makes fail their CRC; half the inputs get a right one, so that the data
// reach the later steps.
std::string withValidCrc(const std::string& body)
{
    const std::string covered = "!" + body + ";";
    std::string crc;
    if (portix::asciiCrcWord(covered, crc) != ecOk) return body;
    return covered + crc + "\r";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    const bool fixCrc = input.ConsumeBool();
    const auto deviceType = static_cast<uint16_t>(input.ConsumeIntegralInRange<int>(0, 20));
    const auto requested = input.ConsumeIntegral<uint8_t>();
    const auto command = input.ConsumeIntegral<uint8_t>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const std::string line = fixCrc ? withValidCrc(rest) : rest;

    uint8_t address = 0;
    std::string data;
    if (portix::analysisAnswerParcel(line, address, data) != ecOk) {
        require(address == 0 && data.empty(), "a refused answer leaves no address or data");
        return 0;
    }
    const int32_t error = portix::convertDeviceError(data);
    require(error == ecBadData || error <= ecDeviceErrorBase, "a device report gives a device error code");
    const int32_t checked = portix::checkAnswerParcel(deviceType, requested, address, command, data);
    require(checked <= ecOk, "an answer's judgement is never positive");

    double value = 1;
    const int32_t read = portix::deviceDataValue(data, value);
    require(read == ecOk ? std::isfinite(value) : value == 0, "a channel value is finite, or 0 when refused");
    return 0;
}
