#pragma once
// One serial port of the library: its name, line settings and answer time-out, whether it is
// open, and the raw transfers of parcels and blocks on it.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/serial_port.h"

namespace portix {

class PortixPort {
public:
    PortixPort();

    int32_t setPortName(std::string_view name);
    const std::string& portName() const { return portName_; }
    // Stored at once; applied at once when open, else at the next open.
    int32_t setBaudRate(uint16_t baud);
    uint16_t baudRate() const { return baudRate_; }
    int32_t setTimeout(uint16_t timeoutMs);
    uint16_t timeout() const { return timeout_; }

    int32_t open(std::string_view name);
    // The port is closed afterwards also when the platform's close failed.
    int32_t close();
    bool isOpen() const { return line_.isOpen(); }

    int32_t transmitParcel(std::string_view parcel);
    // One answer line from "!" through the carriage return; bytes before "!" are dropped.
    int32_t receiveParcel(std::string& line);
    int32_t transmitBlock(const uint8_t* bytes, size_t length);
    // Reads exactly count bytes; those read before a failure stay in the buffer.
    int32_t receiveBlock(uint8_t* buffer, uint16_t count);

    uint32_t portSearchMessage() const { return portSearchMessage_; }
    uint32_t deviceSearchMessage() const { return deviceSearchMessage_; }

    // A device search runs while this is set; another thread may clear it.
    void enableSearch() { searchEnabled_.store(true); }
    void stopSearch() { searchEnabled_.store(false); }
    bool searchEnabled() const { return searchEnabled_.load(); }

private:
    int32_t applyLineSettings();
    int32_t readByte(uint8_t& byte);
    int32_t openLine();

    uint32_t portSearchMessage_;
    uint32_t deviceSearchMessage_;
    std::atomic<bool> searchEnabled_{true};
    platform::serial::SerialPort line_;
    std::string portName_ = "COM1";
    uint16_t baudRate_ = 9600;
    uint16_t timeout_ = 1000;
};

}  // namespace portix
