#include "platform/text/integer_rule.h"

namespace platform::text {
namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes a hexadecimal prefix from the front of `text`; true when there was one.
bool takeHexPrefix(std::string_view& text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        text.remove_prefix(1);
        return true;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        return true;
    }
    return false;
}

}  // namespace

std::optional<int32_t> parseInteger(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const bool hex = takeHexPrefix(text);
    const uint32_t base = hex ? 16 : 10;
    // Decimal magnitudes stop at 2^31 (the magnitude of INT32_MIN); hexadecimal at 2^32 - 1.
    const uint64_t limit = hex ? 0xFFFFFFFFull : 0x80000000ull;
    if (text.empty()) return std::nullopt;

    uint64_t magnitude = 0;
    for (char c : text) {
        int digit = digitValue(c);
        if (digit < 0 || digit >= static_cast<int>(base)) return std::nullopt;
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    if (!hex && !negative && magnitude == limit) return std::nullopt;

    // Hexadecimal text is a bit pattern, negated in 32-bit arithmetic.
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

}  // namespace platform::text
