#pragma once
// A scripted serial port for the device driver: it logs every call, and each request that is
// transmitted makes the responder put the device's answer bytes on the line. A receive that
// finds too few bytes times out (-14), as a silent device would.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/port_link.h"
#include "protocol/frame.h"

namespace vesk::device::testing {

inline constexpr int32_t kTimedOut = -14;

struct PortCall {
    enum Kind { SetBaudRate, SetTimeout, Open, Close, Transmit, Receive } kind;
    uint32_t value = 0;  // baud, time-out, or byte count of a receive
    std::vector<uint8_t> bytes = {};
    std::string name = {};
};

struct PortScript {
    std::vector<PortCall> calls;
    std::deque<std::vector<uint8_t>> replies;  // one per transmit, by default
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> responder;
    std::deque<uint8_t> line;
    int32_t baudResult = 0;
    int32_t openResult = 0;
    int32_t transmitResult = 0;

    int count(PortCall::Kind kind) const;
    std::vector<uint32_t> timeouts() const;
    std::vector<std::vector<uint8_t>> requests() const;
};

class FakePortLink final : public PortLink {
public:
    explicit FakePortLink(std::shared_ptr<PortScript> script) : script_(std::move(script)) {}

    int32_t setBaudRate(uint16_t baud) override;
    int32_t setTimeout(uint16_t milliseconds) override;
    int32_t open(const std::string& name) override;
    int32_t close() override;
    int32_t transmit(std::span<const uint8_t> bytes) override;
    int32_t receive(std::span<uint8_t> bytes) override;

private:
    std::shared_ptr<PortScript> script_;
};

// Answer pieces as the device sends them.
std::vector<uint8_t> answerFrame(uint8_t number, uint8_t code, uint8_t length);
std::vector<uint8_t> block(std::vector<uint8_t> data);
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts);
// Accepted, done and a status block.
std::vector<uint8_t> acknowledged(uint8_t number = 1, uint8_t status = 0);

}  // namespace vesk::device::testing
