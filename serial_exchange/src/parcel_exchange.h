#pragma once
// One request and its answer on an open port, in the parcel protocol of the catalogue's devices.
#include <cstdint>
#include <string>

namespace portix {

class PortixPort;

// Sets the answer time-out of the device type; type 0 keeps the current one.
int32_t autoConfigTimeout(PortixPort& port, uint16_t deviceType);

// data: the request data in; from the answer's analysis on, the answer data out.
int32_t exchange(PortixPort& port, uint16_t deviceType, uint8_t address, uint8_t command, std::string& data);

// The value of one channel, read with "." as the decimal separator.
int32_t getDeviceData(PortixPort& port, uint16_t deviceType, uint8_t address, uint16_t channel, double& value);

}  // namespace portix
