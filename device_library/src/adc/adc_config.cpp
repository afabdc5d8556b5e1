/*
 * Holds one ADC configuration, six steps of fourteen byte fields plus a used flag per step, and
 * converts it to and from the binary pack sent behind a measure request. Setters and getters
 * address steps by item position from step 0, and a shorter span leaves later steps untouched.
 * Unpacking takes the used steps from the configuration's own flags, so these must match the
 * sender's before unpackFromBytes is called.
 */
#include "adc/adc_config.h"

#include <algorithm>

#include "protocol/checksum.h"
#include "vesk.h"

namespace vesk::adc {
namespace {

// Highest value each field's setter stores; the lowest is 0 except for the counts (1).
struct FieldRange {
    uint8_t low;
    uint8_t high;
};

// A setter stores a value only inside low..high inclusive; each case must agree with the ranges
// the public header lists.
constexpr FieldRange rangeOf(StepField f)
{
    switch (f) {
    case StepField::GainFactor:
    case StepField::FilterFrequency: return {0, 7};
    case StepField::MeasureChannel:
    case StepField::ValuePolarityCurrent: return {0, 15};
    case StepField::SupportingResistor: return {0, 3};
    case StepField::VoltageChannel: return {0, 6};
    case StepField::PauseBeforeMeasure:
    case StepField::AmountMeasurements:
    case StepField::AmountAverage: return {1, 254};
    default: return {0, 254};  // on/off fields take any value but the keep marker
    }
}

// What a pack text may carry: the setter's range, and 0 for the counts too, since the dialog's
// reset stores 0 there and such configurations are kept in files.
constexpr FieldRange textRangeOf(StepField f)
{
    return {0, rangeOf(f).high};
}

bool tooManyItems(std::size_t count)
{
    // Zero to six items are accepted; seven or more are refused before anything is read or
    // written.
    return count > TADCCfg::kStepCount;
}

// On/off fields pack as one bit each, so a stored value above 1 cannot spill into the next bit.
uint8_t flagsByte(const TADCCfg::Step& s)
{
    uint8_t flags = 0;
    // Bits 0..4 follow the first five StepField values, so the enum order of the on/off fields is
    // the bit order in the pack.
    for (int bit = 0; bit < 5; ++bit)
        if (s[bit] != 0) flags |= static_cast<uint8_t>(1u << bit);
    return flags;
}

// Gain and filter codes have three bits each in their shared byte.
uint8_t gainFilterByte(const TADCCfg::Step& s)
{
    const auto gain = s[static_cast<std::size_t>(StepField::GainFactor)] & 7u;
    const auto filter = s[static_cast<std::size_t>(StepField::FilterFrequency)] & 7u;
    // Example: gain 5 and filter 3 give 5 | (3 << 3) = 29.
    return static_cast<uint8_t>(gain | (filter << 3));
}

// With the flags byte and the gain/filter byte these seven make kBytesPerStep (9); this order is
// the byte order of each packed step for both pack and unpack.
constexpr StepField kPlainBytes[] = {
    StepField::MeasureChannel, StepField::SupportingResistor, StepField::ValuePolarityCurrent,
    StepField::VoltageChannel, StepField::PauseBeforeMeasure, StepField::AmountMeasurements,
    StepField::AmountAverage,
};

}  // namespace

TADCCfg::TADCCfg()
{
    // steps_ starts all zero from its initializer, so only the three fields whose range starts at
    // 1 need setting.
    useMeasureStep_.fill(1);
    for (auto& s : steps_) {
        s[index(StepField::PauseBeforeMeasure)] = 1;
        s[index(StepField::AmountMeasurements)] = 1;
        s[index(StepField::AmountAverage)] = 1;
    }
}

int TADCCfg::usedStepCount() const
{
    return static_cast<int>(
        std::count_if(useMeasureStep_.begin(), useMeasureStep_.end(), [](uint8_t u) { return u != 0; }));
}

int32_t TADCCfg::setUseMeasureStep(std::span<const uint8_t> items)
{
    if (tooManyItems(items.size())) return VESK_ERR_BAD_ARGUMENT;
    // Any non-zero item, 255 included, marks the step used; steps beyond the span keep their
    // flags.
    for (std::size_t i = 0; i < items.size(); ++i)
        useMeasureStep_[i] = items[i] != 0 ? 1 : 0;
    return VESK_OK;
}

int32_t TADCCfg::getUseMeasureStep(std::span<uint8_t> items) const
{
    if (tooManyItems(items.size())) return VESK_ERR_BAD_ARGUMENT;
    std::copy_n(useMeasureStep_.begin(), items.size(), items.begin());
    return VESK_OK;
}

int32_t TADCCfg::setField(StepField f, std::span<const uint8_t> items)
{
    if (tooManyItems(items.size())) return VESK_ERR_BAD_ARGUMENT;
    const FieldRange range = rangeOf(f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const uint8_t v = items[i];
        // An out-of-range item is dropped without a report: GainFactor 9 leaves the gain as it
        // was, and the result is still 0.
        if (v != kKeepMarker && v >= range.low && v <= range.high) steps_[i][index(f)] = v;
    }
    return VESK_OK;
}

int32_t TADCCfg::getField(StepField f, std::span<uint8_t> items) const
{
    if (tooManyItems(items.size())) return VESK_ERR_BAD_ARGUMENT;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = steps_[i][index(f)];
    return VESK_OK;
}

bool TADCCfg::fieldsInTextRange() const
{
    // Only the upper bound is checked, since every text-range low bound is 0; storeField can write
    // values above it.
    return std::all_of(steps_.begin(), steps_.end(), [](const Step& s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] > textRangeOf(static_cast<StepField>(i)).high) return false;
        return true;
    });
}

std::vector<uint8_t> TADCCfg::packToBytes() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kMaxPackSize);
    // Unused steps add no bytes, so two used steps give 1 + 18 + 2 = 21 bytes.
    bytes.push_back(static_cast<uint8_t>(usedStepCount()));
    for (int i = 0; i < kStepCount; ++i) {
        if (!stepUsed(i)) continue;
        const Step& s = steps_[i];
        bytes.push_back(flagsByte(s));
        bytes.push_back(gainFilterByte(s));
        for (StepField f : kPlainBytes)
            bytes.push_back(s[index(f)]);
    }
    bytes.resize(bytes.size() + 2);
    vesk::device::appendCheckSum(bytes);
    return bytes;
}

int32_t TADCCfg::unpackFromBytes(std::span<const uint8_t> bytes)
{
    // The checksum is checked before the shape, so a damaged frame gives the checksum's code
    // rather than -102.
    if (int32_t result = vesk::device::verifyCheckSum(bytes); result != VESK_OK) return result;
    const int n = usedStepCount();
    // Every check runs before any field changes.
    if (bytes[0] != n || bytes.size() != 3 + std::size_t{kBytesPerStep} * n) return VESK_ERR_BAD_ARGUMENT;

    auto in = bytes.begin() + 1;
    for (int i = 0; i < kStepCount; ++i) {
        if (!stepUsed(i)) continue;
        Step& s = steps_[i];
        // On/off fields come back as 0 or 1 and gain and filter as 0..7, but the seven plain bytes
        // are stored as received, unchecked.
        const uint8_t flags = *in++;
        for (int bit = 0; bit < 5; ++bit)
            s[bit] = (flags >> bit) & 1u;
        const uint8_t gainFilter = *in++;
        s[index(StepField::GainFactor)] = gainFilter & 7u;
        s[index(StepField::FilterFrequency)] = (gainFilter >> 3) & 7u;
        for (StepField f : kPlainBytes)
            s[index(f)] = *in++;
    }
    return VESK_OK;
}

}  // namespace vesk::adc
