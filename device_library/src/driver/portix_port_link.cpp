/*
 * Implements PortLink by passing each call to the libportix serial functions, using the handle
 * made in the constructor and freed in the destructor. transmit and receive refuse a span longer
 * than 65535 bytes with VESK_ERR_BAD_ARGUMENT, because the library takes a 16-bit count.
 */
#include "driver/portix_port_link.h"

#include <limits>

#include "vesk.h"

namespace vesk::device {

namespace {

bool fitsCount(std::size_t size)
{
    return size <= std::numeric_limits<uint16_t>::max();
}

}  // namespace

PortixPortLink::PortixPortLink() : handle_(EX_CreateCOM())
{
}

PortixPortLink::~PortixPortLink()
{
    EX_FreeCOM(&handle_);
}

int32_t PortixPortLink::setBaudRate(uint16_t baud)
{
    return EX_SetBaudRate(handle_, baud);
}

int32_t PortixPortLink::setTimeout(uint16_t milliseconds)
{
    return EX_SetTimeout(handle_, milliseconds);
}

int32_t PortixPortLink::open(const std::string& name)
{
    return EX_OpenCOM(handle_, name.c_str());
}

int32_t PortixPortLink::close()
{
    return EX_CloseCOM(handle_);
}

int32_t PortixPortLink::transmit(std::span<const uint8_t> bytes)
{
    if (!fitsCount(bytes.size())) return VESK_ERR_BAD_ARGUMENT;
    return EX_TransmitBlock(handle_, bytes.data(), static_cast<uint16_t>(bytes.size()));
}

int32_t PortixPortLink::receive(std::span<uint8_t> bytes)
{
    if (!fitsCount(bytes.size())) return VESK_ERR_BAD_ARGUMENT;
    const auto count = static_cast<uint16_t>(bytes.size());
    return EX_ReceiveBlock(handle_, bytes.data(), &count);
}

}  // namespace vesk::device
