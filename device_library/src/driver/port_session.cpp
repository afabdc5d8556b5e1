/*
 * Drives one request-and-answer cycle over a PortLink. start sets the baud rate, opens the port
 * and writes the request; the receive calls then read 9-byte frames and the blocks they announce.
 * receiveFrame checks the checksum and the device number, and expectFrame also checks the answer
 * code. receiveAnswer chains a frame with the block whose length is in the frame's byte 5.
 * buildRequest assembles the bytes that start sends.
 */
#include "driver/port_session.h"

#include "protocol/checksum.h"
#include "vesk.h"

namespace vesk::device {

PortSession::PortSession(PortLink& port, uint8_t deviceNumber) : port_(port), deviceNumber_(deviceNumber)
{
}

PortSession::~PortSession()
{
    // The close's own result is not the operation's: the operation already has its result.
    port_.close();
}

int32_t PortSession::start(const std::string& portName, uint16_t baud, std::span<const uint8_t> request)
{
    if (const int32_t rc = port_.setBaudRate(baud); rc != VESK_OK) return rc;
    if (const int32_t rc = port_.open(portName); rc != VESK_OK) return rc;
    return port_.transmit(request);
}

int32_t PortSession::receiveFrame(uint16_t timeoutMs, Frame& frame)
{
    if (const int32_t rc = port_.setTimeout(timeoutMs); rc != VESK_OK) return rc;
    Frame received{};
    if (const int32_t rc = port_.receive(received); rc != VESK_OK) return rc;
    if (const int32_t rc = verifyCheckSum(received); rc != VESK_OK) return rc;
    // frame is overwritten only after the checksum passes. A frame from another device number is
    // still handed back along with VESK_ERR_WRONG_DEVICE.
    frame = received;
    return frame[protocol::byte::kNumber] == deviceNumber_ ? VESK_OK : VESK_ERR_WRONG_DEVICE;
}

int32_t PortSession::expectFrame(uint16_t timeoutMs, uint8_t code, Frame& frame)
{
    if (const int32_t rc = receiveFrame(timeoutMs, frame); rc != VESK_OK) return rc;
    return frame[protocol::byte::kCode] == code ? VESK_OK : VESK_ERR_PROTOCOL;
}

int32_t PortSession::receiveBlock(uint16_t timeoutMs, const Frame& frame, std::vector<uint8_t>& data)
{
    const std::size_t length = frame[protocol::byte::kLength];
    if (const int32_t rc = port_.setTimeout(timeoutMs); rc != VESK_OK) return rc;
    // The buffer is the announced length plus two checksum bytes. For length 9, it reads 11 bytes,
    // sums bytes 0-8 and compares that sum with bytes 9 and 10, low byte first.
    std::vector<uint8_t> block(length + protocol::kCheckSumSize);
    if (const int32_t rc = port_.receive(block); rc != VESK_OK) return rc;
    const uint16_t sum = checkSum(std::span(block).first(length));
    if (block[length] != static_cast<uint8_t>(sum) || block[length + 1] != static_cast<uint8_t>(sum >> 8))
        return VESK_ERR_CHECKSUM;
    // The checksum bytes are dropped before data takes over the buffer.
    block.resize(length);
    data = std::move(block);
    return VESK_OK;
}

int32_t PortSession::expectAcceptance()
{
    Frame frame{};
    return expectFrame(protocol::kAnswerTimeoutMs, protocol::answer::kAccepted, frame);
}

int32_t PortSession::receiveAnswer(uint16_t frameTimeoutMs, std::optional<uint8_t> code, std::vector<uint8_t>& data)
{
    Frame frame{};
    const int32_t rc = code ? expectFrame(frameTimeoutMs, *code, frame) : receiveFrame(frameTimeoutMs, frame);
    if (rc != VESK_OK) return rc;
    // The block always waits kAnswerTimeoutMs per byte, even when the frame before it was allowed
    // a longer time-out.
    return receiveBlock(protocol::kAnswerTimeoutMs, frame, data);
}

std::vector<uint8_t> buildRequest(const FrameFields& fields)
{
    const Frame frame = encodeFrame(fields);
    return {frame.begin(), frame.end()};
}

std::vector<uint8_t> buildRequest(const FrameFields& fields, std::span<const uint8_t> block)
{
    std::vector<uint8_t> request = buildRequest(fields);
    appendBlock(request, block);
    return request;
}

}  // namespace vesk::device
