#pragma once
// What a port name and a baud rate must look like before they are stored.
#include <cstdint>
#include <optional>
#include <string_view>

namespace portix {

// "COM" and an integer from 1 to 256 in at most six characters; the port number, or nothing.
std::optional<uint32_t> portNumber(std::string_view name);

// Rates whose hundreds are 3, 6, 12, 24, 48, 96 or 192.
bool acceptsBaudRate(uint16_t baud);

}  // namespace portix
