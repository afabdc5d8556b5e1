#pragma once
// Turns a device's error report ("$" and a number in an answer's data) into a result code.
#include <cstdint>
#include <string_view>

namespace portix {

// ecDeviceErrorBase - n for the report "$n"; ecBadData for a malformed report or one whose code
// would not be a negative 32-bit value.
int32_t convertDeviceError(std::string_view data);

}  // namespace portix
