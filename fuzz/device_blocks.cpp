// What the measuring device sends and takes: frames and blocks under their checksum, parameter
// blocks and the measure command's result block. Whatever bytes come, what decodes encodes back
// to the same values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "protocol/checksum.h"
#include "protocol/frame.h"
#include "protocol/measure_result.h"
#include "protocol/parameter_block.h"
#include "protocol/real6.h"
#include "vesk.h"

using namespace vesk::device;
using vesk::fuzz::require;

namespace {

void checkSums(const std::vector<uint8_t>& bytes)
{
    // Only blocks whose checksum already verifies go further, so most random inputs stop here. For
    // those, appendCheckSum on a copy must succeed and leave the bytes equal to the original.
    if (verifyCheckSum(bytes) != VESK_OK) return;
    std::vector<uint8_t> again = bytes;
    require(appendCheckSum(again) == VESK_OK && again == bytes, "a block that passes its checksum keeps it");
}

// The six header fields take one input byte each, in this order. Whatever input remains then
// becomes the payload for appendBlock, so the fields must be read first.
void frame(FuzzedDataProvider& input)
{
    FrameFields fields;
    fields.number = input.ConsumeIntegral<uint8_t>();
    fields.code = input.ConsumeIntegral<uint8_t>();
    fields.arg1 = input.ConsumeIntegral<uint8_t>();
    fields.arg2 = input.ConsumeIntegral<uint8_t>();
    fields.length = input.ConsumeIntegral<uint8_t>();
    fields.arg3 = input.ConsumeIntegral<uint8_t>();
    // encodeFrame is given arbitrary field values, and any such frame must verify.
    const Frame encoded = encodeFrame(fields);
    require(verifyCheckSum(encoded) == VESK_OK, "an encoded frame passes its checksum");
    std::vector<uint8_t> block;
    const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();
    // Starting from an empty vector, the result must be exactly the payload plus two checksum
    // bytes, whatever the payload holds.
    appendBlock(block, bytes);
    require(block.size() == bytes.size() + 2, "a block is its bytes and two checksum bytes");
    // An empty payload is not asked to verify; only a non-empty one is.
    require(bytes.empty() || verifyCheckSum(block) == VESK_OK, "an appended block passes its checksum");
}

// Values are compared as decoded long doubles rather than as Real6 bytes, so only the number they
// stand for counts.
bool sameParameter(const TDeviceParam& a, const TDeviceParam& b)
{
    return a.date == b.date && decodeReal6(a.value) == decodeReal6(b.value);
}

void parameter(FuzzedDataProvider& input)
{
    const auto index = input.ConsumeIntegral<uint8_t>();
    const std::vector<uint8_t> data = input.ConsumeRemainingBytes<uint8_t>();
    TDeviceParam param{};
    // Any byte may be the index. A decode that fails ends the check without further demands.
    if (decodeParameterBlock(index, data, param) != VESK_OK) return;
    // Because this is a greater-or-equal test, trailing bytes past the parameter's block size may
    // still decode.
    require(index < 18 && data.size() >= parameterBlockSize(index), "only known parameters with their bytes decode");
    std::vector<uint8_t> block;
    require(encodeParameterBlock(index, param, block) == VESK_OK, "a decoded parameter encodes");
    // Re-encoding must give exactly the block size, even when the decoded data was longer.
    require(block.size() == parameterBlockSize(index), "the block has the parameter's size");
    TDeviceParam again{};
    require(decodeParameterBlock(index, block, again) == VESK_OK && sameParameter(again, param),
            "the encoded parameter decodes to the same date and value");
}

void measure(FuzzedDataProvider& input)
{
    // Up to seven used steps, including zero.
    const auto usedSteps = input.ConsumeIntegralInRange<uint8_t>(0, 7);
    const std::vector<uint8_t> data = input.ConsumeRemainingBytes<uint8_t>();
    // The single 7 acts as a marker: if a refused decode touched the vector, the next require sees
    // the change.
    std::vector<int32_t> sums = {7};
    if (decodeMeasureResult(data, usedSteps, sums) != VESK_OK) {
        require(sums == std::vector<int32_t>{7}, "a refused block leaves the sums alone");
        return;
    }
    // On success the marker is replaced by exactly one sum per step, so zero steps leave an empty
    // vector.
    require(sums.size() == usedSteps, "one sum per used step");
    const std::vector<uint8_t> encoded = encodeMeasureResult(sums);
    // The encoded sums only need to be a prefix of the data. The size test comes first so
    // std::equal never reads past the end of data.
    require(encoded.size() <= data.size() && std::equal(encoded.begin(), encoded.end(), data.begin()),
            "the sums encode to the bytes they came from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // One selector byte chooses among the four checks; the value 3 reaches measure through
    // default.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: checkSums(input.ConsumeRemainingBytes<uint8_t>()); break;
    case 1: frame(input); break;
    case 2: parameter(input); break;
    default: measure(input); break;
    }
    return 0;
}
