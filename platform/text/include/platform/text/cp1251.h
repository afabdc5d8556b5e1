#pragma once
// Windows-1251 is the byte form of every file and library text; the windows work in UTF-8/Unicode.
#include <string>
#include <string_view>

namespace platform::text {

// One byte's character, and one character's byte ('?' when Windows-1251 has none).
char32_t cp1251ToUnicode(unsigned char byte);
char unicodeToCp1251(char32_t c);

// A character that Windows-1251 cannot hold (or an invalid UTF-8 sequence) becomes '?'.
std::string utf8ToCp1251(std::string_view utf8);

// Every byte has a character; the unassigned 0x98 maps to U+0098 so that any bytes round-trip.
std::string cp1251ToUtf8(std::string_view cp1251);

// Upper case of Latin and Cyrillic letters, Ё/ё included; every other byte is returned as it is.
char upperCp1251(char c);
std::string upperCp1251(std::string_view text);

// Equal ignoring letter case, Cyrillic included.
bool equalsNoCaseCp1251(std::string_view a, std::string_view b);

}  // namespace platform::text
