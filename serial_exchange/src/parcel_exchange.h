#pragma once
// One request and its answer on an open port, in the parcel protocol of the catalogue's devices.
#include <cstdint>
#include <string>
#include <string_view>

namespace portix {

class PortixPort;

// Sets the answer time-out of the device type; type 0 keeps the current one.
int32_t autoConfigTimeout(PortixPort& port, uint16_t deviceType);

// data: the request data in; from the answer's analysis on, the answer data out.
int32_t exchange(PortixPort& port, uint16_t deviceType, uint8_t address, uint8_t command, std::string& data);

// An answer's data as a channel value: the strict float rule, and finite as a double; else
// ecBadData and 0.
int32_t deviceDataValue(std::string_view data, double& value);

// The value of one channel, read with "." as the decimal separator.
int32_t getDeviceData(PortixPort& port, uint16_t deviceType, uint8_t address, uint16_t channel, double& value);

}  // namespace portix
