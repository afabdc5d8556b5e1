#pragma once
// The device driver's view of its serial port object: the six operations it uses on an open or
// closed port (creating and freeing the object are construction and destruction). Every
// result is a serial-library code, 0 on success.
#include <cstdint>
#include <span>
#include <string>

namespace vesk::device {

class PortLink {
public:
    virtual ~PortLink() = default;

    virtual int32_t setBaudRate(uint16_t baud) = 0;
    virtual int32_t setTimeout(uint16_t milliseconds) = 0;
    virtual int32_t open(const std::string& name) = 0;
    virtual int32_t close() = 0;
    // One write of all the bytes.
    virtual int32_t transmit(std::span<const uint8_t> bytes) = 0;
    // Exactly bytes.size() bytes, each within the time-out.
    virtual int32_t receive(std::span<uint8_t> bytes) = 0;
};

}  // namespace vesk::device
