/*
 * Wraps one platform serial line with the library's rules and error codes. Setters check and store
 * the port name, baud rate and time-out. open uses the stored name and rate to open, configure and
 * flush the line, and the transfers read and write through that line. Every single-byte read waits
 * up to the stored time-out, which is how receiveParcel and receiveBlock time out. The constructor
 * registers the two message ids that the searches post as progress.
 */
#include "portix_port.h"

#include <limits>
#include <optional>
#include <span>

#include "platform/messages/message_bus.h"
#include "platform/serial/port_path.h"
#include "port_rules.h"
#include "portix.h"

namespace portix {

namespace {

using platform::serial::OpenOutcome;
using platform::serial::ReadOutcome;
using platform::serial::SettingsOutcome;
using platform::serial::WriteOutcome;

constexpr size_t kMaxAnswerLine = 255;

int32_t openCode(OpenOutcome outcome)
{
    switch (outcome) {
    case OpenOutcome::Opened: return ecOk;
    case OpenOutcome::Absent: return ecPortAbsent;
    case OpenOutcome::Busy: return ecPortBusy;
    // Failed and any value outside the enum map to ecPortUnavailable.
    case OpenOutcome::Failed: break;
    }
    return ecPortUnavailable;
}

int32_t writeCode(WriteOutcome outcome)
{
    switch (outcome) {
    case WriteOutcome::Written: return ecOk;
    // A partly written block is ecTransmitError and a failed write is ecTransmitFailed; the device
    // search stops on either.
    case WriteOutcome::Incomplete: return ecTransmitError;
    case WriteOutcome::Failed: break;
    }
    return ecTransmitFailed;
}

}  // namespace

PortixPort::PortixPort()
    : portSearchMessage_(platform::messages::registerMessage("SX_SearchAvailableCOMPorts")),
      deviceSearchMessage_(platform::messages::registerMessage("SX_SearchAvailableDevices"))
{
}

int32_t PortixPort::setPortName(std::string_view name)
{
    if (!portNumber(name)) return ecBadParams;
    portName_ = name;
    return ecOk;
}

int32_t PortixPort::setBaudRate(uint16_t baud)
{
    if (!acceptsBaudRate(baud)) return ecBadParams;
    baudRate_ = baud;
    return isOpen() ? applyLineSettings() : ecOk;
}

int32_t PortixPort::setTimeout(uint16_t timeoutMs)
{
    // Every read waits for the stored time-out, so an open port takes it at its next byte.
    timeout_ = timeoutMs;
    return ecOk;
}

int32_t PortixPort::applyLineSettings()
{
    switch (line_.applyLineSettings(baudRate_)) {
    case SettingsOutcome::Applied: return ecOk;
    case SettingsOutcome::ReadFailed: return ecGetSettings;
    case SettingsOutcome::WriteFailed: break;
    }
    return ecSetSettings;
}

int32_t PortixPort::open(std::string_view name)
{
    if (isOpen()) return ecPortAlreadyOpen;
    // The name is stored before the open is tried, so a failed open still leaves the new name in
    // place.
    if (int32_t result = setPortName(name); result != ecOk) return result;
    if (int32_t result = openLine(); result != ecOk) {
        // Closing after any failed step keeps a half-configured line from staying open.
        line_.close();
        return result;
    }
    return ecOk;
}

int32_t PortixPort::openLine()
{
    // portNumber cannot fail here, because setPortName accepted this name.
    std::string path = platform::serial::portPath(*portNumber(portName_));
    if (path.empty()) return ecPortAbsent;
    if (int32_t result = openCode(line_.open(path)); result != ecOk) return result;
    if (int32_t result = applyLineSettings(); result != ecOk) return result;
    // Bytes that arrived since an earlier open must never be taken for an answer.
    if (!line_.clearBreak() || !line_.discardOutput() || !line_.discardInput()) return ecSetSettings;
    return ecOk;
}

int32_t PortixPort::close()
{
    return line_.close() ? ecOk : ecCloseFailed;
}

int32_t PortixPort::transmitParcel(std::string_view parcel)
{
    if (parcel.size() > std::numeric_limits<uint16_t>::max()) return ecTransmitError;
    return transmitBlock(reinterpret_cast<const uint8_t*>(parcel.data()), parcel.size());
}

int32_t PortixPort::transmitBlock(const uint8_t* bytes, size_t length)
{
    return writeCode(line_.write(std::span<const uint8_t>(bytes, length)));
}

int32_t PortixPort::readByte(uint8_t& byte)
{
    // A time-out gives ecReceiveError and a platform failure gives ecReceiveFailed.
    switch (line_.readByte(byte, timeout_)) {
    case ReadOutcome::Received: return ecOk;
    case ReadOutcome::TimedOut: return ecReceiveError;
    case ReadOutcome::Failed: break;
    }
    return ecReceiveFailed;
}

int32_t PortixPort::receiveParcel(std::string& line)
{
    line.clear();
    uint8_t byte = 0;
    // Each byte gets its own time-out, so a steady stream of bytes other than '!' can keep this
    // loop running far past one time-out.
    do {
        if (int32_t result = readByte(byte); result != ecOk) return result;
    } while (byte != '!');
    std::string received(1, '!');
    while (byte != '\r') {
        if (int32_t result = readByte(byte); result != ecOk) return result;
        // The check comes before each push, so a line holds at most 255 characters, counting the
        // '!' and the carriage return.
        if (received.size() == kMaxAnswerLine) return ecReceiveError;
        received.push_back(static_cast<char>(byte));
    }
    line = std::move(received);
    return ecOk;
}

int32_t PortixPort::receiveBlock(uint8_t* buffer, uint16_t count)
{
    for (uint16_t i = 0; i < count; ++i) {
        if (int32_t result = readByte(buffer[i]); result != ecOk) return result;
    }
    return ecOk;
}

}  // namespace portix
