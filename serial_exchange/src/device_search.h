#pragma once
// Polls a range of device addresses on an open port with the identification request.
#include <cstdint>
#include <string>

namespace portix {

class PortixPort;

// list: "(" address "," answer data ")" for each address that answered, in ascending order.
// A write failure ends the search with its code and an empty list; a stop (from any thread)
// ends it before the next address with what was found so far.
int32_t searchAvailableDevices(PortixPort& port, bool postProgress, uintptr_t window, uint16_t deviceType,
                               uint8_t firstAddress, uint8_t lastAddress, std::string& list);

}  // namespace portix
