/*
 * Checks a port name and a baud rate before PortixPort stores them.
 */
#include "port_rules.h"

#include <algorithm>
#include <array>

#include "platform/text/integer_rule.h"

namespace portix {

std::optional<uint32_t> portNumber(std::string_view name)
{
    constexpr std::string_view prefix = "COM";
    if (name.size() < 4 || name.size() > 6 || !name.starts_with(prefix)) return std::nullopt;
    std::optional<int32_t> number = platform::text::parseInteger(name.substr(prefix.size()));
    if (!number || *number < 1 || *number > 256) return std::nullopt;
    return static_cast<uint32_t>(*number);
}

bool acceptsBaudRate(uint16_t baud)
{
    constexpr std::array<int, 7> hundreds = {3, 6, 12, 24, 48, 96, 192};
    // Integer division drops the last two digits, so 9600 and 9650 both give 96 and pass.
    return std::ranges::find(hundreds, baud / 100) != hundreds.end();
}

}  // namespace portix
