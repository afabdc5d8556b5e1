#pragma once
// Polls a range of device addresses on an open port with the identification request.
#include <cstdint>
#include <string>
#include <string_view>

namespace portix {

class PortixPort;

// Appends "(" address "," data ")". The answer is the device's text: "(", ")", ",", CR, LF and NUL
// are left out of it, so that it cannot add a phantom device or cut the list short.
void appendDeviceEntry(std::string& list, unsigned address, std::string_view data);

// list: one entry per address that answered, in ascending order.
// A write failure ends the search with its code and an empty list; a stop (from any thread)
// ends it before the next address with what was found so far.
int32_t searchAvailableDevices(PortixPort& port, bool postProgress, uintptr_t window, uint16_t deviceType,
                               uint8_t firstAddress, uint8_t lastAddress, std::string& list);

}  // namespace portix
