#pragma once
// Helpers shared by the exported C functions of both libraries.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::abi {

// Runs an export's body; no exception may cross the C boundary, so any escape becomes failCode.
template <class Body>
int32_t guarded(int32_t failCode, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failCode;
    }
}

// The text-out convention: `var` is the address of the caller's variable holding its buffer.
// A null variable or a null buffer drops the text; the caller sized the buffer for the longest text.
inline void copyTextOut(char** var, std::string_view text) noexcept
{
    if (var == nullptr || *var == nullptr) return;
    std::memcpy(*var, text.data(), text.size());
    (*var)[text.size()] = '\0';
}

// Text in: a null address counts as the empty text.
inline std::string_view textIn(const char* text) noexcept
{
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

}  // namespace platform::abi
