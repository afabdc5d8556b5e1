#pragma once
// The class library's rule for reading a whole number from text, independent of the locale.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::text {

// Accepts leading blanks, one optional sign, leading zeros and the hexadecimal prefixes
// "$", "x", "X", "0x" and "0X"; nothing may follow the digits, not even blanks.
// Decimal values must fit int32_t; hexadecimal values up to FFFFFFFF give the bit pattern,
// so "$FFFFFFFF" is -1. Empty text, a lone sign or prefix and anything out of range fail.
std::optional<int32_t> parseInteger(std::string_view text);

}  // namespace platform::text
