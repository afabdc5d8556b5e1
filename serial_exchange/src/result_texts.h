#pragma once
// The Windows-1251 texts of result codes, device errors included.
#include <cstdint>
#include <string>

namespace portix {

// The text of a code for a device of the given type.
std::string extendedErrorInfo(uint16_t deviceType, int32_t code);

// The type's text for the device error behind a code; ecUnknownDevice and no text for an unknown type.
int32_t deviceErrorText(uint16_t deviceType, int32_t code, std::string& text);

}  // namespace portix
