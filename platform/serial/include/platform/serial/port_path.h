#pragma once
// Where port "COM"n lives: the link COMn in the folder named by PORTIX_PORT_DIR when it exists
// there, else the fixed table (COM1-32 ttyS0-31, COM33-64 ttyUSB0-31, COM65-96 ttyACM0-31).
#include <cstdint>
#include <string>

namespace platform::serial {

inline constexpr const char* kPortDirVariable = "PORTIX_PORT_DIR";

// The device path of port number n; empty when neither the folder nor the table has one.
std::string portPath(uint32_t number);

// The fixed table alone; empty outside COM1-COM96.
std::string tablePortPath(uint32_t number);

}  // namespace platform::serial
