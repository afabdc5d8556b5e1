/*
 * Turns each received request into the device's answer and its effect on device memory. answer
 * drops requests for another device number and dispatches on the command byte. Each handler checks
 * its guard byte, block checksum or range before touching DeviceMemory or the AnalogueModel.
 * Answers come from four helpers: frame encodes a header with the current device number, done adds
 * a one-byte status block, accepted puts an accept frame before an OK status, and data wraps a
 * payload block. A measure answer can hold back its data for the conversion time, divided by
 * timing.timeScale.
 */
#include "command_handler.h"

#include "measure_step.h"
#include "protocol/checksum.h"
#include "protocol/device_protocol.h"
#include "protocol/frame.h"
#include "protocol/measure_result.h"
#include "protocol/parameter_block.h"

namespace devsim {

namespace protocol = vesk::device::protocol;
namespace command = protocol::command;
namespace byte = protocol::byte;

namespace {

uint16_t address(const ReceivedRequest& r)
{
    // Arguments 1 and 2 form a little-endian address: arg1 0x10 with arg2 0x02 gives 0x0210.
    return static_cast<uint16_t>(r.frame[byte::kArg1] | (r.frame[byte::kArg2] << 8));
}

// An empty block is its two checksum bytes alone.
bool blockIntact(const ReceivedRequest& r)
{
    // A block too short for its checksum is never intact; this includes a request that brought no
    // block.
    if (r.block.size() < protocol::kCheckSumSize) return false;
    const std::size_t n = r.block.size() - protocol::kCheckSumSize;
    // The last two bytes are the stored checksum, low byte first, checked against the checksum of
    // the bytes before them.
    const uint16_t stored = static_cast<uint16_t>(r.block[n] | (r.block[n + 1] << 8));
    return vesk::device::checkSum(std::span<const uint8_t>(r.block).first(n)) == stored;
}

// Only for an intact block.
std::span<const uint8_t> blockData(const ReceivedRequest& r)
{
    return std::span<const uint8_t>(r.block).first(r.block.size() - protocol::kCheckSumSize);
}

bool eepromRangeValid(std::size_t address, std::size_t count)
{
    // Both a per-request count limit and the EEPROM's end apply; a range starting at the last byte
    // with a count of 2 fails.
    return count <= protocol::kEepromBlockMax && address + count <= protocol::kEepromSize;
}

}  // namespace

Answer CommandHandler::answer(const ReceivedRequest& request, const MeasureTiming& timing)
{
    // An empty Answer sends nothing back.
    if (request.frame[byte::kNumber] != memory_.number) return {};
    const uint8_t cmd = request.frame[byte::kCode];
    switch (cmd) {
    case command::kMeasure: return measure(request, timing);
    case command::kWriteEeprom: return writeEeprom(request);
    case command::kReadEeprom: return readEeprom(request);
    case command::kReadParameter: return readParameter(request);
    case command::kWriteParameter: return writeParameter(request);
    case command::kChangeNumber: return changeNumber(request);
    // An unknown command still gets a done frame and status block naming it.
    default: return done(cmd, kStatusUnknownCommand);
    }
}

Answer CommandHandler::measure(const ReceivedRequest& request, const MeasureTiming& timing)
{
    if (!blockIntact(request)) return done(command::kMeasure, kStatusBadBlock);
    const auto steps = decodeMeasureSteps(request.block);
    // Steps that the decoder rejects are refused after the checksum has passed.
    if (!steps) return done(command::kMeasure, kStatusRefused);
    std::vector<int32_t> sums;
    // All steps use the same simulated minute, and the noise draws follow step order.
    for (const MeasureStep& step : *steps)
        sums.push_back(model_.stepSum(step, timing.minutes));
    // The answer is an accept frame, then the data frame and the result block.
    Answer answer{frame(command::kMeasure, protocol::answer::kAccepted)};
    Answer result = data(command::kMeasure, vesk::device::encodeMeasureResult(sums));
    // The wait goes on the data frame: 0.51 s of conversions with timeScale 10 waits 51 ms.
    if (timing.conversionTime)
        result.front().waitBefore =
            std::chrono::duration_cast<std::chrono::nanoseconds>(conversionDuration(*steps) / timing.timeScale);
    answer.insert(answer.end(), result.begin(), result.end());
    return answer;
}

Answer CommandHandler::writeEeprom(const ReceivedRequest& request)
{
    if (!blockIntact(request)) return done(command::kWriteEeprom, kStatusBadBlock);
    const auto bytes = blockData(request);
    // Checked against the protocol limits before DeviceMemory sees the write.
    if (!eepromRangeValid(address(request), bytes.size())) return done(command::kWriteEeprom, kStatusRefused);
    memory_.writeEeprom(address(request), bytes);
    return accepted(command::kWriteEeprom);
}

Answer CommandHandler::readEeprom(const ReceivedRequest& request)
{
    // A read takes its count from argument 3 of the frame and expects no block.
    const std::size_t count = request.frame[byte::kArg3];
    std::vector<uint8_t> bytes;
    // The range must pass both the protocol limits and the memory's own bound.
    if (!eepromRangeValid(address(request), count) || !memory_.readEeprom(address(request), count, bytes))
        return done(command::kReadEeprom, kStatusRefused);
    return data(command::kReadEeprom, bytes);
}

Answer CommandHandler::readParameter(const ReceivedRequest& request)
{
    const uint8_t index = request.frame[byte::kArg1];
    // parameterBlock is reached only with an index below kParameterCount.
    if (index >= protocol::kParameterCount) return done(command::kReadParameter, kStatusRefused);
    return data(command::kReadParameter, memory_.parameterBlock(index));
}

// The block must be exactly the parameter's size, and byte 5 must say so.
Answer CommandHandler::writeParameter(const ReceivedRequest& request)
{
    const uint8_t index = request.frame[byte::kArg1];
    // The guard is checked before the checksum, so a wrong guard is refused even when the block is
    // also bad.
    if (request.frame[byte::kArg2] != protocol::kGuardByte) return done(command::kWriteParameter, kStatusRefused);
    if (!blockIntact(request)) return done(command::kWriteParameter, kStatusBadBlock);
    // storeParameterBlock refuses an index or block size that does not fit.
    if (!memory_.storeParameterBlock(index, blockData(request))) return done(command::kWriteParameter, kStatusRefused);
    return accepted(command::kWriteParameter);
}

// Both answers still carry the old number; requests after them go to the new one.
Answer CommandHandler::changeNumber(const ReceivedRequest& request)
{
    if (request.frame[byte::kArg2] != protocol::kGuardByte) return done(command::kChangeNumber, kStatusRefused);
    // Built before the number changes, so its frames carry the old number.
    Answer answer = accepted(command::kChangeNumber);
    // answer compares each request with this, so from here on only the new number is answered.
    memory_.number = request.frame[byte::kArg1];
    return answer;
}

AnswerItem CommandHandler::frame(uint8_t cmd, uint8_t code, std::size_t length) const
{
    // The command goes in arg1, and length gives the data byte count of the block that follows.
    const auto bytes = vesk::device::encodeFrame(vesk::device::FrameFields{
        .number = memory_.number, .code = code, .arg1 = cmd, .length = static_cast<uint8_t>(length)});
    return AnswerItem{.kind = AnswerItem::Kind::Frame, .bytes = {bytes.begin(), bytes.end()}};
}

Answer CommandHandler::done(uint8_t cmd, uint8_t status) const
{
    AnswerItem block;
    block.kind = AnswerItem::Kind::StatusBlock;
    const uint8_t statusByte[] = {status};
    vesk::device::appendBlock(block.bytes, statusByte);
    // The frame's length field announces the status block's size.
    return {frame(cmd, protocol::answer::kDone, protocol::kStatusBlockSize), std::move(block)};
}

Answer CommandHandler::accepted(uint8_t cmd) const
{
    Answer answer = done(cmd, protocol::kStatusOk);
    // Three items: accept frame, done frame, status block.
    answer.insert(answer.begin(), frame(cmd, protocol::answer::kAccepted));
    return answer;
}

Answer CommandHandler::data(uint8_t cmd, std::span<const uint8_t> bytes) const
{
    AnswerItem block;
    block.kind = AnswerItem::Kind::Block;
    vesk::device::appendBlock(block.bytes, bytes);
    // The length counts the payload only, not the checksum that appendBlock adds to the block.
    return {frame(cmd, protocol::answer::kData, bytes.size()), std::move(block)};
}

}  // namespace devsim
