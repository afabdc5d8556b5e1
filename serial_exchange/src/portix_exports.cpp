// The C interface of the library: handle guard, texts in and out, and no exception escaping.
#include <string>

#include "device_catalogue.h"
#include "device_error.h"
#include "device_search.h"
#include "parcel_crc.h"
#include "parcel_exchange.h"
#include "parcel_protocol.h"
#include "platform/abi/export_guard.h"
#include "platform/abi/handle_registry.h"
#include "platform/abi/live_handle.h"
#include "port_search.h"
#include "portix.h"
#include "portix_port.h"
#include "result_texts.h"
#include "string_lists.h"
#include "text_replace.h"

namespace {

using platform::abi::copyTextOut;
using platform::abi::guarded;
using platform::abi::textIn;
using portix::PortixPort;

// One registry of ports for the whole library, created on first use.
platform::abi::HandleRegistry<PortixPort>& ports()
{
    static platform::abi::HandleRegistry<PortixPort> registry;
    return registry;
}

// Runs body on the live port behind handle; ecNoHandle for any other id.
constexpr platform::abi::HandleCodes kHandleCodes{ecNoHandle, ecError};

// Each export that takes a handle goes through this, so body only ever gets the port the registry
// holds for that handle.
template <class Body>
int32_t onPort(TPortixHandle handle, Body&& body) noexcept
{
    return platform::abi::withLive(ports(), handle, kHandleCodes, body);
}

// Every output pointer may be null; the value is then dropped rather than written.
template <class T>
void setOut(T* out, T value)
{
    if (out != nullptr) *out = value;
}

// The caller's text of an in/out argument: its buffer holds the text on entry.
std::string textInOut(char** var)
{
    // A null var reads as empty text.
    return var == nullptr ? std::string{} : std::string(textIn(*var));
}

void copyDeviceInfo(const portix::DeviceInfo& device, uint16_t* groupCount, uint16_t* extraChannels,
                    char** channelGroups)
{
    setOut(groupCount, device.groupCount);
    setOut(extraChannels, device.extraChannelCount);
    copyTextOut(channelGroups, device.channelGroups);
}

}  // namespace

extern "C" {

// Any exception while creating or registering the port gives handle 0.
TPortixHandle EX_CreateCOM(void)
{
    try {
        return ports().add(std::make_unique<PortixPort>());
    } catch (...) {
        return 0;
    }
}

int32_t EX_FreeCOM(TPortixHandle* handle)
{
    if (handle == nullptr) return ecNoHandle;
    return platform::abi::freeLive(ports(), *handle, kHandleCodes);
}

int32_t EX_SetBaudRate(TPortixHandle handle, uint16_t baud)
{
    // The rate is checked and stored, and applied at once if the port is open.
    return onPort(handle, [&](PortixPort& port) { return port.setBaudRate(baud); });
}

int32_t EX_GetBaudRate(TPortixHandle handle, uint16_t* baud)
{
    // baud may be null; the call still succeeds.
    return onPort(handle, [&](PortixPort& port) {
        setOut(baud, port.baudRate());
        return int32_t{ecOk};
    });
}

int32_t EX_SetTimeout(TPortixHandle handle, uint16_t timeoutMs)
{
    // The stored time-out takes effect at the next byte read, even on an open port.
    return onPort(handle, [&](PortixPort& port) { return port.setTimeout(timeoutMs); });
}

int32_t EX_GetTimeout(TPortixHandle handle, uint16_t* timeoutMs)
{
    return onPort(handle, [&](PortixPort& port) {
        setOut(timeoutMs, port.timeout());
        return int32_t{ecOk};
    });
}

int32_t EX_OpenCOM(TPortixHandle handle, const char* portName)
{
    // Fails with ecPortAlreadyOpen if the port is open. A name that passes the check is stored
    // even when the open then fails.
    return onPort(handle, [&](PortixPort& port) { return port.open(textIn(portName)); });
}

int32_t EX_CloseCOM(TPortixHandle handle)
{
    return onPort(handle, [&](PortixPort& port) { return port.close(); });
}

int32_t EX_GetDeviceData(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint16_t channel,
                         double* value)
{
    return onPort(handle, [&](PortixPort& port) {
        double read = 0;
        int32_t result = portix::getDeviceData(port, deviceType, deviceAddress, channel, read);
        // value is written on failure too, and is then 0, because getDeviceData and
        // deviceDataValue zero it first.
        setOut(value, read);
        return result;
    });
}

int32_t EX_Exchange(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint8_t command, char** data)
{
    return onPort(handle, [&](PortixPort& port) {
        // The caller's text is the request data. Afterwards the buffer gets the answer data, or
        // the request text back if the exchange stopped before the answer was taken apart.
        std::string text = textInOut(data);
        int32_t result = portix::exchange(port, deviceType, deviceAddress, command, text);
        copyTextOut(data, text);
        return result;
    });
}

int32_t EX_ASCIICRCWord(const char* parcel, char** crc)
{
    return guarded(ecError, [&] {
        std::string text;
        // On failure asciiCrcWord leaves the text empty, so crc receives an empty string.
        int32_t result = portix::asciiCrcWord(textIn(parcel), text);
        copyTextOut(crc, text);
        return result;
    });
}

int32_t EX_ArrayCRCWord(uint8_t* buffer, uint16_t* length, uint16_t* crc)
{
    return guarded(ecError, [&] {
        // *length is updated in place to include the two CRC bytes, and buffer must have room for
        // them.
        if (buffer == nullptr || length == nullptr) return int32_t{ecBadParams};
        uint16_t sum = 0;
        int32_t result = portix::arrayCrcWord(buffer, *length, sum);
        setOut(crc, sum);
        return result;
    });
}

int32_t EX_ArrayCRCByte(const uint8_t* buffer, const uint16_t* length, uint8_t* check)
{
    return guarded(ecError, [&] {
        if (buffer == nullptr || length == nullptr) return int32_t{ecBadParams};
        uint8_t sum = 0;
        // check gets 0 when the length is 0 or over 4093.
        int32_t result = portix::arrayCrcByte(buffer, *length, sum);
        setOut(check, sum);
        return result;
    });
}

int32_t EX_CreateRequestParcel(uint16_t deviceType, uint8_t deviceAddress, uint8_t command, const char* data,
                               char** parcel)
{
    return guarded(ecError, [&] {
        std::string text;
        // parcel receives empty text when the request cannot be built.
        int32_t result = portix::createRequestParcel(deviceType, deviceAddress, command, textIn(data), text);
        copyTextOut(parcel, text);
        return result;
    });
}

int32_t EX_AnalysisAnswerParcel(const char* answer, uint8_t* deviceAddress, char** data)
{
    return guarded(ecError, [&] {
        uint8_t address = 0;
        std::string text;
        // analysisAnswerParcel writes address and data only after every check has passed, so a
        // failure leaves 0 and empty text.
        int32_t result = portix::analysisAnswerParcel(textIn(answer), address, text);
        setOut(deviceAddress, address);
        copyTextOut(data, text);
        return result;
    });
}

int32_t EX_AutoConfigTimeout(TPortixHandle handle, uint16_t deviceType)
{
    // Type 0 keeps the current time-out; a type missing from the catalogue gives ecUnknownDevice.
    return onPort(handle, [&](PortixPort& port) { return portix::autoConfigTimeout(port, deviceType); });
}

int32_t EX_TransmitParcel(TPortixHandle handle, const char* parcel)
{
    // Parcels longer than 65535 bytes fail with ecTransmitError before anything is written.
    return onPort(handle, [&](PortixPort& port) { return port.transmitParcel(textIn(parcel)); });
}

int32_t EX_ReceiveParcel(TPortixHandle handle, char** answer)
{
    return onPort(handle, [&](PortixPort& port) {
        std::string line;
        int32_t result = port.receiveParcel(line);
        // answer receives empty text on failure, because receiveParcel hands over the line only
        // after the carriage return.
        copyTextOut(answer, line);
        return result;
    });
}

int32_t EX_TransmitBlock(TPortixHandle handle, const uint8_t* buffer, uint16_t length)
{
    return onPort(handle, [&](PortixPort& port) {
        // A null buffer is allowed only when nothing is to be sent.
        if (buffer == nullptr && length > 0) return int32_t{ecBadParams};
        return port.transmitBlock(buffer, length);
    });
}

int32_t EX_ReceiveBlock(TPortixHandle handle, uint8_t* buffer, const uint16_t* count)
{
    return onPort(handle, [&](PortixPort& port) {
        // count must not be null. Bytes read before a failure stay in buffer.
        if (count == nullptr || (buffer == nullptr && *count > 0)) return int32_t{ecBadParams};
        return port.receiveBlock(buffer, *count);
    });
}

int32_t EX_SearchAvailableCOMPorts(TPortixHandle handle, uint8_t postProgress, uintptr_t window, char** portList)
{
    return onPort(handle, [&](PortixPort& port) {
        std::string list;
        // The handle is used only for the port-search message id; the probing does not go through
        // this port.
        int32_t result = portix::searchAvailableComPorts(port, postProgress != 0, window, list);
        copyTextOut(portList, list);
        return result;
    });
}

int32_t EX_ExtractAvailableCOMPorts(const char* portList, PortixStringList* ports)
{
    // Works on the text alone, so no port handle is needed.
    return guarded(ecError, [&] { return portix::extractSeparatedList(textIn(portList), ports); });
}

int32_t EX_GetDeviceInfoByType(uint16_t deviceType, char** modelName, uint16_t* groupCount, uint16_t* extraChannels,
                               char** channelGroups)
{
    return guarded(ecError, [&] {
        // Both device lookups share copyDeviceInfo. By type, the name is returned; by name, the
        // type is returned.
        const portix::DeviceInfo* device = portix::DeviceCatalogue::instance().byType(deviceType);
        if (device == nullptr) return int32_t{ecUnknownDevice};
        copyTextOut(modelName, device->name);
        copyDeviceInfo(*device, groupCount, extraChannels, channelGroups);
        return int32_t{ecOk};
    });
}

int32_t EX_GetDeviceInfoByName(const char* modelName, uint16_t* deviceType, uint16_t* groupCount,
                               uint16_t* extraChannels, char** channelGroups)
{
    return guarded(ecError, [&] {
        const portix::DeviceInfo* device = portix::DeviceCatalogue::instance().byName(textIn(modelName));
        if (device == nullptr) return int32_t{ecUnknownDevice};
        setOut(deviceType, device->devType);
        copyDeviceInfo(*device, groupCount, extraChannels, channelGroups);
        return int32_t{ecOk};
    });
}

int32_t EX_GetAllDevicesNames(char** names)
{
    return guarded(ecError, [&] {
        copyTextOut(names, portix::DeviceCatalogue::instance().allNames());
        return int32_t{ecOk};
    });
}

int32_t EX_ExtractAllDevicesNames(const char* names, PortixStringList* list)
{
    return guarded(ecError, [&] { return portix::extractSeparatedList(textIn(names), list); });
}

int32_t EX_SearchAvailableDevices(TPortixHandle handle, uint8_t postProgress, uintptr_t window, uint16_t deviceType,
                                  uint8_t firstAddress, uint8_t lastAddress, char** deviceList)
{
    // This call blocks for the whole search. EX_StopSearchAvailableDevices from another thread
    // ends it before the next address, and the list found so far is still copied out.
    return onPort(handle, [&](PortixPort& port) {
        std::string list;
        int32_t result = portix::searchAvailableDevices(port, postProgress != 0, window, deviceType, firstAddress,
                                                        lastAddress, list);
        copyTextOut(deviceList, list);
        return result;
    });
}

int32_t EX_StopSearchAvailableDevices(TPortixHandle handle)
{
    return onPort(handle, [&](PortixPort& port) {
        // A stop issued before the search begins has no effect, because the search sets the flag
        // again on entry.
        port.stopSearch();
        return int32_t{ecOk};
    });
}

int32_t EX_ExtractAvailableDevices(const char* deviceList, PortixStringList* addresses, PortixStringList* answers)
{
    return guarded(ecError, [&] { return portix::extractAvailableDevices(textIn(deviceList), addresses, answers); });
}

int32_t EX_ConvertDeviceError(const char* answerData)
{
    // Turns a device's error text into a library code without needing a port.
    return guarded(ecError, [&] { return portix::convertDeviceError(textIn(answerData)); });
}

int32_t EX_GetExtendedErrorInfo(uint16_t deviceType, int32_t code, char** text)
{
    return guarded(ecError, [&] {
        copyTextOut(text, portix::extendedErrorInfo(deviceType, code));
        return int32_t{ecOk};
    });
}

int32_t EX_Split(const char* source, const char* oldText, const char* newText, char** result)
{
    return guarded(ecError, [&] {
        // Copies out the text that replaceAllSubstr gives for source, oldText and newText.
        copyTextOut(result, portix::replaceAllSubstr(textIn(source), textIn(oldText), textIn(newText)));
        return int32_t{ecOk};
    });
}

}  // extern "C"
