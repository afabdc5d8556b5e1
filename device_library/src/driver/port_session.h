#pragma once
// One port cycle of the device driver: open, one request, its answers, and the close that
// ends the cycle on every way out (the destructor), whatever went wrong before.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "driver/port_link.h"
#include "protocol/frame.h"

namespace vesk::device {

class PortSession {
public:
    PortSession(PortLink& port, uint8_t deviceNumber);
    ~PortSession();
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

    // The baud rate, the port, then the request in one write; the first failure is the result.
    int32_t start(const std::string& portName, uint16_t baud, std::span<const uint8_t> request);

    // A 9-byte answer frame whose checksum is right (else VESK_ERR_CHECKSUM) and which comes from
    // our device number (else VESK_ERR_WRONG_DEVICE).
    int32_t receiveFrame(uint16_t timeoutMs, Frame& frame);
    // receiveFrame, and its answer code must be `code` (else VESK_ERR_PROTOCOL).
    int32_t expectFrame(uint16_t timeoutMs, uint8_t code, Frame& frame);
    // The frame by which the device accepts a request whose real answer follows.
    int32_t expectAcceptance();
    // The block announced by `frame` (byte 5 bytes and their checksum); a wrong checksum gives
    // VESK_ERR_CHECKSUM. `data` receives the bytes without the checksum.
    int32_t receiveBlock(uint16_t timeoutMs, const Frame& frame, std::vector<uint8_t>& data);
    // A frame (with answer code `code` unless that is empty) within `frameTimeoutMs` per byte,
    // then its block within the usual time-out.
    int32_t receiveAnswer(uint16_t frameTimeoutMs, std::optional<uint8_t> code, std::vector<uint8_t>& data);

private:
    PortLink& port_;
    uint8_t deviceNumber_;
};

// The request bytes: the frame alone, or the frame followed by a block and its checksum.
std::vector<uint8_t> buildRequest(const FrameFields& fields);
std::vector<uint8_t> buildRequest(const FrameFields& fields, std::span<const uint8_t> block);

}  // namespace vesk::device
