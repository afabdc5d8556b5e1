/*
 * Reads or writes one device parameter by index, each in its own port session. A read sends the
 * read command and decodes the answer block into param. A write encodes param into a block and
 * sends it behind a guarded frame, then waits for the device's acknowledgement. An index at or
 * above kParameterCount is refused before the port is touched.
 */
#include "driver/device.h"
#include "driver/port_session.h"
#include "protocol/parameter_block.h"

namespace vesk::device {

int32_t TDevice::readParameter(uint8_t index, TDeviceParam& param)
{
    if (index >= protocol::kParameterCount) return VESK_ERR_PROTOCOL;
    // param is reset before any I/O, so every failure after this point leaves it
    // default-constructed.
    param = TDeviceParam{};
    const auto request = buildRequest({.number = number_, .code = protocol::command::kReadParameter, .arg1 = index});
    // The session's destructor closes the port on each return below.
    PortSession session(*port_, number_);
    if (const int32_t rc = session.start(portName_, baudRate_, request); rc != VESK_OK) return rc;
    std::vector<uint8_t> data;
    // The answer code of this command is not examined.
    if (const int32_t rc = session.receiveAnswer(protocol::kAnswerTimeoutMs, std::nullopt, data); rc != VESK_OK)
        return rc;
    return decodeParameterBlock(index, data, param);
}

int32_t TDevice::writeParameter(uint8_t index, const TDeviceParam& param)
{
    if (index >= protocol::kParameterCount) return VESK_ERR_PROTOCOL;
    std::vector<uint8_t> block;
    if (const int32_t rc = encodeParameterBlock(index, param, block); rc != VESK_OK) return rc;
    // The length byte announces the bytes actually sent: 9, or 5 and 7 for parameters 16, 17.
    const auto request = buildRequest({.number = number_,
                                       .code = protocol::command::kWriteParameter,
                                       .arg1 = index,
                                       .arg2 = protocol::kGuardByte,
                                       .length = static_cast<uint8_t>(block.size())},
                                      block);
    return exchangeAcknowledged(request);
}

}  // namespace vesk::device
