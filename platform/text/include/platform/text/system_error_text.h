#pragma once
// The operator's words (UTF-8) for the system's error numbers, so that no failure reaches the
// operator in the system's own English.
#include <string>

namespace platform::text {

// A short reason for errno `error`: "нет места на диске", say; an unnamed one with its number.
std::string systemErrorText(int error);

}  // namespace platform::text
