/*
 * Runs one request and its answer with a catalogued device. It sets the type's time-out, builds
 * and sends the request parcel, reads the answer line, takes it apart and judges it against the
 * command. Each step returns its error code at once and skips the rest. getDeviceData uses this to
 * read one channel as a number.
 */
#include "parcel_exchange.h"

#include <cmath>
#include <optional>

#include "device_catalogue.h"
#include "parcel_protocol.h"
#include "platform/text/float_format.h"
#include "portix.h"
#include "portix_port.h"

namespace portix {

namespace {

constexpr uint16_t kUnknownDeviceType = 0;
constexpr uint8_t kReadChannel = 1;

}  // namespace

int32_t autoConfigTimeout(PortixPort& port, uint16_t deviceType)
{
    const DeviceInfo* device = DeviceCatalogue::instance().byType(deviceType);
    if (device == nullptr) return ecUnknownDevice;
    // The lookup comes first, so type 0 still needs a catalogue entry; only after it is found is
    // the current time-out kept.
    if (deviceType == kUnknownDeviceType) return ecOk;
    return port.setTimeout(device->timeout);
}

int32_t exchange(PortixPort& port, uint16_t deviceType, uint8_t address, uint8_t command, std::string& data)
{
    if (int32_t result = autoConfigTimeout(port, deviceType); result != ecOk) return result;
    std::string parcel;
    if (int32_t result = createRequestParcel(deviceType, address, command, data, parcel); result != ecOk) return result;
    if (int32_t result = port.transmitParcel(parcel); result != ecOk) return result;
    std::string line;
    if (int32_t result = port.receiveParcel(line); result != ecOk) return result;
    uint8_t answerAddress = 0;
    if (int32_t result = analysisAnswerParcel(line, answerAddress, data); result != ecOk) return result;
    return checkAnswerParcel(deviceType, address, answerAddress, command, data);
}

int32_t deviceDataValue(std::string_view data, double& value)
{
    value = 0;
    std::optional<long double> number = platform::text::parseFloat(data);
    // A long double too large for a double becomes infinite in the conversion and is rejected
    // here.
    if (!number || !std::isfinite(static_cast<double>(*number))) return ecBadData;
    value = static_cast<double>(*number);
    return ecOk;
}

int32_t getDeviceData(PortixPort& port, uint16_t deviceType, uint8_t address, uint16_t channel, double& value)
{
    value = 0;
    std::string data = std::to_string(channel);
    if (int32_t result = exchange(port, deviceType, address, kReadChannel, data); result != ecOk) return result;
    return deviceDataValue(data, value);
}

}  // namespace portix
