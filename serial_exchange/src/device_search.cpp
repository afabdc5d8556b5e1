/*
 * Polls each address from first to last with the identification command and builds a text list of
 * the addresses that answered. configureTimeout sets the time-out once before the loop. The port's
 * atomic search flag lets another thread stop the search between addresses. Each result can be
 * posted to a window as progress. A write failure aborts the whole search, while any other failed
 * exchange only leaves that address out of the list.
 */
#include "device_search.h"

#include "parcel_exchange.h"
#include "platform/messages/message_bus.h"
#include "portix.h"
#include "portix_port.h"

namespace portix {

namespace {

constexpr uint16_t kFirstUncataloguedType = 17;
constexpr uint16_t kUncataloguedTimeoutMs = 1200;
constexpr uint16_t kIdentifyingType = 0;
constexpr uint8_t kIdentify = 0;
constexpr intptr_t kNoAnswer = 0xFFFF;

int32_t configureTimeout(PortixPort& port, uint16_t deviceType)
{
    if (deviceType >= kFirstUncataloguedType) return port.setTimeout(kUncataloguedTimeoutMs);
    return autoConfigTimeout(port, deviceType);
}

// Characters that delimit the entries and fields of the list, or end the text at the boundary.
bool breaksTheList(char c)
{
    return c == '(' || c == ')' || c == ',' || c == '\r' || c == '\n' || c == '\0';
}

}  // namespace

void appendDeviceEntry(std::string& list, unsigned address, std::string_view data)
{
    list.append("(").append(std::to_string(address)).append(",");
    for (char c : data)
        if (!breaksTheList(c)) list += c;
    list += ")";
}

int32_t searchAvailableDevices(PortixPort& port, bool postProgress, uintptr_t window, uint16_t deviceType,
                               uint8_t firstAddress, uint8_t lastAddress, std::string& list)
{
    list.clear();
    if (firstAddress > lastAddress) return ecBadParams;
    if (int32_t result = configureTimeout(port, deviceType); result != ecOk) return result;
    port.enableSearch();
    // The counter is unsigned rather than uint8_t, so a last address of 255 ends the loop instead
    // of wrapping to 0. enableSearch above also overrides a stop that came before the search
    // began.
    for (unsigned address = firstAddress; address <= lastAddress && port.searchEnabled(); ++address) {
        std::string data;
        int32_t result = exchange(port, kIdentifyingType, static_cast<uint8_t>(address), kIdentify, data);
        if (result == ecTransmitFailed || result == ecTransmitError) {
            list.clear();
            return result;
        }
        if (result == ecOk) appendDeviceEntry(list, address, data);
        if (postProgress) {
            intptr_t answered = result == ecOk ? static_cast<intptr_t>(address) : kNoAnswer;
            platform::messages::post(window, port.deviceSearchMessage(), address, answered);
        }
    }
    return ecOk;
}

}  // namespace portix
