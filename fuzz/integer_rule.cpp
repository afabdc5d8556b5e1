// The integer rule over any text: an accepted text names a 32-bit value, whose decimal and
// hexadecimal forms read back to it.
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/text/integer_rule.h"

using platform::text::parseInteger;
using vesk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto value = parseInteger(text);
    if (!value) return 0;
    require(text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string_view::npos,
            "only blanks, a sign, a prefix and digits are accepted");
    require(parseInteger(std::to_string(*value)) == value, "the decimal form reads back");
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(*value));
    require(parseInteger(hex) == value, "the hexadecimal form reads back");
    return 0;
}
