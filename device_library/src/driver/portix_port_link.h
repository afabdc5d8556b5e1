/*
 * Declares the libportix-backed PortLink, which owns one port handle for its whole lifetime.
 * Copying is deleted so that the handle is freed exactly once.
 */
#pragma once
// PortLink over a serial port object of libportix.
#include "driver/port_link.h"
#include "portix.h"

namespace vesk::device {

class PortixPortLink final : public PortLink {
public:
    PortixPortLink();
    ~PortixPortLink() override;
    PortixPortLink(const PortixPortLink&) = delete;
    PortixPortLink& operator=(const PortixPortLink&) = delete;

    int32_t setBaudRate(uint16_t baud) override;
    int32_t setTimeout(uint16_t milliseconds) override;
    int32_t open(const std::string& name) override;
    int32_t close() override;
    int32_t transmit(std::span<const uint8_t> bytes) override;
    int32_t receive(std::span<uint8_t> bytes) override;

private:
    // Made by EX_CreateCOM at construction and passed to every library call.
    TPortixHandle handle_;
};

}  // namespace vesk::device
