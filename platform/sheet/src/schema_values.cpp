/*
 * Checks attribute text against the schema's simple types, and removes from a node each listed
 * attribute whose value fails.
 */
#include "schema_values.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/sheet/cell_number.h"

namespace platform::sheet {
namespace {

bool unsignedUpTo(std::string_view text, std::uint64_t most)
{
    std::uint64_t value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned value, from_chars takes no sign or space and fails on 64-bit overflow, and
    // the whole text must be read: "256" is no byte and "-1" no unsigned value.
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && value <= most;
}

}  // namespace

bool readable(const char* text, ValueType type)
{
    const std::string_view value = text;
    switch (type) {
    // Only these four spellings pass; case counts.
    case ValueType::Boolean: return value == "1" || value == "0" || value == "true" || value == "false";
    case ValueType::UnsignedInt: return unsignedUpTo(value, std::numeric_limits<std::uint32_t>::max());
    case ValueType::UnsignedByte: return unsignedUpTo(value, std::numeric_limits<std::uint8_t>::max());
    case ValueType::Double: return readFigure(value).has_value();
    }
    return false;
}

bool dropUnreadable(pugi::xml_node node, std::span<const TypedAttribute> typed)
{
    bool all = true;
    for (const TypedAttribute& attribute : typed) {
        const pugi::xml_attribute stated = node.attribute(attribute.name);
        // An absent attribute is not checked.
        if (stated && !readable(stated.value(), attribute.type)) {
            node.remove_attribute(stated);
            all = false;
        }
    }
    return all;
}

}  // namespace platform::sheet
