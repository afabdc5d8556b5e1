#pragma once
// Check sums of parcels and byte arrays.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace portix {

// CRC-16 with the reflected polynomial 0xA001, start 0xFFFF and no final inversion.
uint16_t crc16(std::span<const uint8_t> bytes);

// The decimal CRC of the text after the first ":" (or, without one, the first "!").
int32_t asciiCrcWord(std::string_view text, std::string& crcText);

// Appends the CRC of the first `length` bytes after them, least significant byte first, and adds 2 to length.
int32_t arrayCrcWord(uint8_t* buffer, uint16_t& length, uint16_t& crc);

// The ones' complement of the 8-bit sum of the first `length` bytes.
int32_t arrayCrcByte(const uint8_t* buffer, uint16_t length, uint8_t& check);

}  // namespace portix
