// The device driver's port cycles against a line that answers with anything: frames and blocks
// with right checksums built from the input, and raw bytes between them. Every operation ends
// with a result, and an EEPROM read never claims more bytes than it was asked for.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "adc/adc_config.h"
#include "driver/device.h"
#include "driver/port_link.h"
#include "fuzz_check.h"
#include "protocol/frame.h"
#include "vesk.h"

using namespace vesk::device;
using vesk::adc::TADCCfg;
using vesk::fuzz::require;

namespace {

// The result code the fake line gives when a receive finds too few bytes.
constexpr int32_t kTimedOut = -14;

// The answers lie on the line from the start; a receive that finds too few bytes times out.
class AnsweringLine final : public PortLink {
public:
    // The whole answer stream is fixed when the line is built, before the device ever talks to it.
    explicit AnsweringLine(std::deque<uint8_t> line) : line_(std::move(line)) {}

    // Setup and transmit calls ignore their arguments and report 0. What the driver sends
    // therefore never changes what it receives.
    int32_t setBaudRate(uint16_t) override { return 0; }
    int32_t setTimeout(uint16_t) override { return 0; }
    int32_t open(const std::string&) override { return 0; }
    int32_t close() override { return 0; }
    int32_t transmit(std::span<const uint8_t>) override { return 0; }
    // A receive is all or nothing. With 3 bytes left and a 5-byte request, it returns kTimedOut
    // and consumes nothing; otherwise it copies the front bytes.
    int32_t receive(std::span<uint8_t> bytes) override
    {
        if (line_.size() < bytes.size()) return kTimedOut;
        std::copy_n(line_.begin(), bytes.size(), bytes.begin());
        // Erasing the copied bytes lets the next receive continue where this one ended.
        line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(bytes.size()));
        return 0;
    }

private:
    std::deque<uint8_t> line_;
};

void appendFrame(std::deque<uint8_t>& line, FuzzedDataProvider& input, uint8_t code, uint8_t length)
{
    FrameFields fields;
    // ConsumeProbability gives a value from 0 to 1. Below 0.9 the number is 1, otherwise any byte,
    // so most frames carry 1 and some do not. The fields not set here keep FrameFields' defaults.
    fields.number = input.ConsumeProbability<float>() < 0.9f ? 1 : input.ConsumeIntegral<uint8_t>();
    fields.code = code;
    fields.length = length;
    const Frame frame = encodeFrame(fields);
    line.insert(line.end(), frame.begin(), frame.end());
}

std::deque<uint8_t> answers(FuzzedDataProvider& input)
{
    std::deque<uint8_t> line;
    // Each pass consumes at least the selector byte, so the loop ends once the input runs out.
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            // A frame of any code announcing a block, and the block.
            const auto length = input.ConsumeIntegralInRange<uint8_t>(0, 60);
            appendFrame(line, input, input.ConsumeIntegral<uint8_t>(), length);
            std::vector<uint8_t> block;
            // ConsumeBytes may return fewer than length bytes when input is short. The announced
            // length and the block that follows can then disagree.
            appendBlock(block, input.ConsumeBytes<uint8_t>(length));
            line.insert(line.end(), block.begin(), block.end());
            break;
        }
        case 1: {
            // Accepted, done and a one-byte status.
            appendFrame(line, input, 5, 0);
            // The length of 1 here matches the single status byte in the block that follows.
            appendFrame(line, input, 9, 1);
            std::vector<uint8_t> status;
            appendBlock(status, std::vector<uint8_t>{input.ConsumeIntegral<uint8_t>()});
            line.insert(line.end(), status.begin(), status.end());
            break;
        }
        // A bare frame with any code and length and no block after it. A driver waiting for the
        // announced block meets whatever comes next, or a short receive.
        case 2: appendFrame(line, input, input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()); break;
        default: {
            // Up to 16 raw bytes with no checksum, placed between well-formed pieces.
            const std::string raw = input.ConsumeRandomLengthString(16);
            line.insert(line.end(), raw.begin(), raw.end());
        }
        }
    }
    return line;
}

TADCCfg configuration(FuzzedDataProvider& input)
{
    TADCCfg cfg;
    // When input is short, fewer than kStepCount bytes may reach setUseMeasureStep.
    cfg.setUseMeasureStep(input.ConsumeBytes<uint8_t>(TADCCfg::kStepCount));
    for (int step = 0; step < TADCCfg::kStepCount; ++step)
        cfg.storeField(step, vesk::adc::StepField::AmountAverage, input.ConsumeIntegral<uint8_t>());
    return cfg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // The operation, index, address, length and configuration are read before the answers. All
    // remaining input therefore goes to the line.
    const int operation = input.ConsumeIntegralInRange(0, 8);
    const auto index = input.ConsumeIntegral<uint8_t>();
    const auto address = input.ConsumeIntegralInRange<uint16_t>(0, 1100);
    const auto wanted = input.ConsumeIntegralInRange<uint16_t>(0, 1100);
    const TADCCfg cfg = configuration(input);
    // The device takes ownership of the line through the unique_ptr.
    TDevice device(std::make_unique<AnsweringLine>(answers(input)));

    std::array<Real6, 6> results{};
    Real6 raw{}, value{};
    TDeviceParam param{};
    switch (operation) {
    case 0: {
        std::vector<uint8_t> buffer(wanted);
        uint16_t count = wanted;
        // count goes in as the requested size and comes back as what the driver reports read. The
        // check demands it never exceeds the request.
        device.readEeprom(address, buffer, count);
        require(count <= wanted, "an EEPROM read never claims more than was asked");
        break;
    }
    case 1: device.readParameter(index, param); break;
    case 2: device.measure(cfg, results); break;
    // index % 12 keeps the first field between 0 and 11; the other fields are fixed.
    case 3: device.getMeasureValue(cfg, {static_cast<uint8_t>(index % 12), 1, 0, 100, 100, {}}, raw, value); break;
    case 4: device.initialize(); break;
    case 5: device.getTemperature(raw); break;
    case 6: device.correction(); break;
    case 7: device.changeNumber(index); break;
    // At most 63 bytes, each 0x55. The results of this and the other operations are ignored, so
    // returning at all is what they test.
    default: device.writeEeprom(address, std::vector<uint8_t>(wanted % 64, 0x55)); break;
    }
    return 0;
}
