/*
 * Reads and writes the device's EEPROM in blocks of at most kEepromBlockMax bytes. readEEPROM and
 * writeEEPROM check the whole range first, then cut it into blocks. Each block helper checks its
 * own size and range, builds a request carrying the address as a low and a high byte, and runs a
 * port session of its own. A read expects a data answer of exactly the block's length, and a write
 * goes through the acknowledged exchange.
 */
#include <algorithm>

#include "driver/device.h"
#include "driver/port_session.h"

namespace vesk::device {

namespace {

bool inEeprom(uint16_t address, std::size_t count)
{
    // The sum is formed in std::size_t, so an address near 0xFFFF cannot wrap around and slip past
    // the check.
    return address + count <= protocol::kEepromSize;
}

// Example: address 0x0123 gives low 0x23 and high 0x01.
uint8_t low(uint16_t v)
{
    return static_cast<uint8_t>(v);
}
uint8_t high(uint16_t v)
{
    return static_cast<uint8_t>(v >> 8);
}

}  // namespace

int32_t TDevice::readEEPROMBlock(uint16_t address, std::span<uint8_t> buffer)
{
    if (buffer.size() > protocol::kEepromBlockMax || !inEeprom(address, buffer.size())) return VESK_ERR_PROTOCOL;
    const auto request = buildRequest({.number = number_,
                                       .code = protocol::command::kReadEeprom,
                                       .arg1 = low(address),
                                       .arg2 = high(address),
                                       .arg3 = static_cast<uint8_t>(buffer.size())});
    PortSession session(*port_, number_);
    if (const int32_t rc = session.start(portName_, baudRate_, request); rc != VESK_OK) return rc;
    std::vector<uint8_t> data;
    if (const int32_t rc = session.receiveAnswer(protocol::kAnswerTimeoutMs, protocol::answer::kData, data);
        rc != VESK_OK)
        return rc;
    // A block of another length is not the one asked for; the caller's buffer holds exactly
    // what was asked.
    if (data.size() != buffer.size()) return VESK_ERR_PROTOCOL;
    std::copy(data.begin(), data.end(), buffer.begin());
    return VESK_OK;
}

int32_t TDevice::writeEEPROMBlock(uint16_t address, std::span<const uint8_t> data)
{
    if (data.size() > protocol::kEepromBlockMax || !inEeprom(address, data.size())) return VESK_ERR_PROTOCOL;
    const auto request = buildRequest({.number = number_,
                                       .code = protocol::command::kWriteEeprom,
                                       .arg1 = low(address),
                                       .arg2 = high(address),
                                       .length = static_cast<uint8_t>(data.size())},
                                      data);
    return exchangeAcknowledged(request);
}

int32_t TDevice::readEEPROM(uint16_t address, std::span<uint8_t> buffer, uint16_t& count)
{
    // Saved before count is zeroed, so that count can report the bytes read on every exit.
    const uint16_t wanted = count;
    count = 0;
    if (buffer.size() < wanted) return VESK_ERR_BAD_ARGUMENT;
    if (!inEeprom(address, wanted)) return VESK_ERR_PROTOCOL;
    for (uint16_t done = 0; done < wanted;) {
        // If kEepromBlockMax is 40, wanting 100 bytes reads blocks of 40, 40 and 20 at address,
        // address+40 and address+80.
        const auto size = std::min<uint16_t>(protocol::kEepromBlockMax, wanted - done);
        if (const int32_t rc = readEEPROMBlock(address + done, buffer.subspan(done, size)); rc != VESK_OK) return rc;
        done += size;
        // Raised only after a whole block, so a failure in the third block of that example leaves
        // count at 80.
        count = done;
    }
    return VESK_OK;
}

int32_t TDevice::writeEEPROM(uint16_t address, std::span<const uint8_t> data)
{
    // Blocks already written stay written when a later block fails.
    if (!inEeprom(address, data.size())) return VESK_ERR_PROTOCOL;
    for (std::size_t done = 0; done < data.size();) {
        const auto size = std::min<std::size_t>(protocol::kEepromBlockMax, data.size() - done);
        if (const int32_t rc = writeEEPROMBlock(static_cast<uint16_t>(address + done), data.subspan(done, size));
            rc != VESK_OK)
            return rc;
        done += size;
    }
    return VESK_OK;
}

}  // namespace vesk::device
