#pragma once
// Turns a device's error report ("$" and a number in an answer's data) into a result code.
#include <cstdint>
#include <string_view>

namespace portix {

// ecDeviceErrorBase - n for the report "$n" with n from 0 up; ecBadData for a malformed report, a
// negative n, or an n whose code would leave the 32-bit range.
int32_t convertDeviceError(std::string_view data);

}  // namespace portix
