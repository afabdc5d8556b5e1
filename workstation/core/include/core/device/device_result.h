#pragma once
// What one call of the device library gives the program: its result code and, after success, the
// value it read, already in the program's own types.
#include <cstdint>
#include <variant>

namespace workstation {

// The library's result code of success; any other code is the library's or the port's own.
inline constexpr int32_t kDeviceOk = 0;

template <class T = std::monostate>
struct DeviceResult {
    int32_t code = kDeviceOk;
    T value{};  // meaningful after success only

    bool ok() const { return code == kDeviceOk; }
};

// A call that reads nothing.
using DeviceStatus = DeviceResult<>;

}  // namespace workstation
