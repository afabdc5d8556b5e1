/*
 * Implements the scripted port that the driver tests use, plus helpers that build answer bytes.
 * Every override first appends a PortCall to the shared PortScript, so a test can read the log
 * afterwards through count, timeouts and requests. transmit turns each request into answer bytes
 * on `line`; it takes them from the responder if one is set, and otherwise from the next queued
 * reply. receive then drains `line` one byte at a time. A successful open empties `line`, so no
 * bytes left from an earlier session can be read.
 */
#include "fake_port_link.h"

#include <algorithm>

#include "protocol/device_protocol.h"

namespace vesk::device::testing {

int PortScript::count(PortCall::Kind kind) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const PortCall& c) { return c.kind == kind; }));
}

std::vector<uint32_t> PortScript::timeouts() const
{
    std::vector<uint32_t> out;
    for (const PortCall& c : calls)
        if (c.kind == PortCall::SetTimeout) out.push_back(c.value);
    return out;
}

std::vector<std::vector<uint8_t>> PortScript::requests() const
{
    std::vector<std::vector<uint8_t>> out;
    for (const PortCall& c : calls)
        if (c.kind == PortCall::Transmit) out.push_back(c.bytes);
    return out;
}

int32_t FakePortLink::setBaudRate(uint16_t baud)
{
    script_->calls.push_back({PortCall::SetBaudRate, baud});
    return script_->baudResult;
}

int32_t FakePortLink::setTimeout(uint16_t milliseconds)
{
    script_->calls.push_back({PortCall::SetTimeout, milliseconds});
    return 0;
}

int32_t FakePortLink::open(const std::string& name)
{
    script_->calls.push_back({PortCall::Open, 0, {}, name});
    if (script_->openResult == 0) script_->line.clear();
    return script_->openResult;
}

int32_t FakePortLink::close()
{
    script_->calls.push_back({PortCall::Close});
    return 0;
}

int32_t FakePortLink::transmit(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> request(bytes.begin(), bytes.end());
    script_->calls.push_back({PortCall::Transmit, 0, request});
    // A nonzero transmitResult returns before any answer is made. The request is still logged, but
    // no queued reply is used and nothing reaches the line.
    if (script_->transmitResult != 0) return script_->transmitResult;
    std::vector<uint8_t> answer;
    // The responder takes precedence over the reply queue. When neither gives bytes, the line
    // stays as it was and the next receive times out.
    if (script_->responder) {
        answer = script_->responder(request);
    } else if (!script_->replies.empty()) {
        answer = std::move(script_->replies.front());
        script_->replies.pop_front();
    }
    script_->line.insert(script_->line.end(), answer.begin(), answer.end());
    return 0;
}

int32_t FakePortLink::receive(std::span<uint8_t> bytes)
{
    // The logged value is the count asked for, not the count delivered.
    script_->calls.push_back({PortCall::Receive, static_cast<uint32_t>(bytes.size())});
    for (uint8_t& b : bytes) {
        // Bytes copied before the line ran dry stay consumed. Asking for 4 bytes with 3 on the
        // line fills 3, empties the line and returns kTimedOut.
        if (script_->line.empty()) return kTimedOut;
        b = script_->line.front();
        script_->line.pop_front();
    }
    return 0;
}

std::vector<uint8_t> answerFrame(uint8_t number, uint8_t code, uint8_t length)
{
    // Uses the same encodeFrame as the driver, so the answer header matches the real encoding.
    const Frame f = encodeFrame({.number = number, .code = code, .length = length});
    return {f.begin(), f.end()};
}

std::vector<uint8_t> block(std::vector<uint8_t> data)
{
    std::vector<uint8_t> out;
    // appendBlock adds the data and then its two checksum bytes, as the frame tests show.
    appendBlock(out, data);
    return out;
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> acknowledged(uint8_t number, uint8_t status)
{
    // The accepted frame announces no block. The done frame announces a length of 1, which the
    // one-byte status block then fills.
    return concat({answerFrame(number, protocol::answer::kAccepted, 0), answerFrame(number, protocol::answer::kDone, 1),
                   block({status})});
}

}  // namespace vesk::device::testing
