/*
 * Builds a TDevice around its port link and holds the operations other files share: storing the
 * port name, the acknowledged request exchange and renumbering the device.
 */
#include "driver/device.h"

#include "driver/port_session.h"

namespace vesk::device {

TDevice::TDevice(std::unique_ptr<PortLink> port) : port_(std::move(port))
{
}

int32_t TDevice::setPortName(std::string name)
{
    // Length counts the std::string's bytes, so six is the longest name accepted.
    if (name.size() > kMaxPortNameLength) return VESK_ERR_BAD_ARGUMENT;
    portName_ = std::move(name);
    return VESK_OK;
}

int32_t TDevice::exchangeAcknowledged(std::span<const uint8_t> request)
{
    PortSession session(*port_, number_);
    if (const int32_t rc = session.start(portName_, baudRate_, request); rc != VESK_OK) return rc;
    if (const int32_t rc = session.expectAcceptance(); rc != VESK_OK) return rc;
    std::vector<uint8_t> status;
    if (const int32_t rc = session.receiveAnswer(protocol::kAnswerTimeoutMs, protocol::answer::kDone, status);
        rc != VESK_OK)
        return rc;
    // An empty status block counts as a protocol error, just like a failing status.
    return !status.empty() && status[0] == protocol::kStatusOk ? VESK_OK : VESK_ERR_PROTOCOL;
}

int32_t TDevice::changeNumber(uint8_t newNumber)
{
    const auto request = buildRequest(
        {.number = number_, .code = protocol::command::kChangeNumber, .arg1 = newNumber, .arg2 = protocol::kGuardByte});
    const int32_t rc = exchangeAcknowledged(request);
    // Only on success; after a failure, requests still go to the old number.
    if (rc == VESK_OK) number_ = newNumber;
    return rc;
}

}  // namespace vesk::device
