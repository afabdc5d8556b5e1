#pragma once
// One serial line on a POSIX terminal device: exclusive open, raw 8N1 line settings, byte-wise
// reads with a time-out and complete writes. The object is closed exactly when its descriptor is -1.
#include <cstdint>
#include <span>
#include <string>

namespace platform::serial {

enum class OpenOutcome { Opened, Absent, Busy, Failed };
enum class SettingsOutcome { Applied, ReadFailed, WriteFailed };
enum class WriteOutcome { Written, Failed, Incomplete };
enum class ReadOutcome { Received, TimedOut, Failed };

// How an errno of a failed open reads: absent, busy (or denied), or any other failure.
OpenOutcome classifyOpenError(int errnoValue);

// The standard line speed nearest to a rate.
uint32_t nearestStandardSpeed(uint32_t baud);

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device exclusively (also against other descriptors of this process) in blocking mode.
    // Fails when already open.
    OpenOutcome open(const std::string& path);

    // Whether the device at path could be opened exclusively now; nothing stays open.
    static OpenOutcome probe(const std::string& path);

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    // Raw 8N1 at the nearest standard speed, no flow control, RTS on and DTR off where the line has them.
    SettingsOutcome applyLineSettings(uint32_t baud);
    bool clearBreak();
    bool discardOutput();
    bool discardInput();

    // Writes all bytes, then waits until they have left. An empty span writes nothing (Incomplete).
    WriteOutcome write(std::span<const uint8_t> bytes);

    // Waits at most timeoutMs for one byte; 0 takes only a byte that has already arrived.
    ReadOutcome readByte(uint8_t& byte, uint32_t timeoutMs);

    // Closed afterwards in every case; false when nothing was open or the platform's close failed.
    bool close();

private:
    int fd_ = -1;
};

}  // namespace platform::serial
