/*
 * Computes the check values used on parcels: a CRC-16 over the text after the start character,
 * returned as decimal text; a CRC-16 appended to a byte buffer; and an 8-bit complement check.
 * Each function zeroes its output first, so a length error leaves an empty or zero result.
 */
#include "parcel_crc.h"

#include "portix.h"

namespace portix {

namespace {

constexpr size_t kMinTextLength = 2;
constexpr size_t kMaxTextLength = 249;
constexpr uint16_t kMaxArrayLength = 4093;

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

uint16_t crc16(std::span<const uint8_t> bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

int32_t asciiCrcWord(std::string_view text, std::string& crcText)
{
    crcText.clear();
    if (text.size() < kMinTextLength || text.size() > kMaxTextLength) return ecBadLength;
    size_t start = text.find(':');
    if (start == std::string_view::npos) start = text.find('!');
    if (start == std::string_view::npos || start + 1 == text.size()) return ecBadStructure;
    crcText = std::to_string(crc16(bytesOf(text.substr(start + 1))));
    return ecOk;
}

int32_t arrayCrcWord(uint8_t* buffer, uint16_t& length, uint16_t& crc)
{
    crc = 0;
    if (length == 0 || length > kMaxArrayLength) return ecBadLength;
    // The buffer needs two writable bytes past length. The 4093 cap keeps the new length at 4095
    // or less.
    crc = crc16({buffer, length});
    buffer[length] = static_cast<uint8_t>(crc & 0xFF);
    buffer[length + 1] = static_cast<uint8_t>(crc >> 8);
    length = static_cast<uint16_t>(length + 2);
    return ecOk;
}

int32_t arrayCrcByte(const uint8_t* buffer, uint16_t length, uint8_t& check)
{
    check = 0;
    if (length == 0 || length > kMaxArrayLength) return ecBadLength;
    uint8_t sum = 0;
    for (uint16_t i = 0; i < length; ++i)
        sum = static_cast<uint8_t>(sum + buffer[i]);
    // For example, bytes 1 and 2 sum to 3 and give 252. The sum wraps, so 200 and 56 give 0 and a
    // check of 255.
    check = static_cast<uint8_t>(255 - sum);
    return ecOk;
}

}  // namespace portix
